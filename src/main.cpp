// hadal: flags, then the windowed or the headless app.
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <sstream>
#endif

#include "engine/app/Engine.h"
#include "engine/app/Flags.h"
#include "engine/app/HeapSettings.h"
#include "engine/app/WindowCommand.h"
#include "engine/app/WindowedApp.h"
#include "engine/audio/OpenALAudio.h"
#include "engine/console/Console.h"
#include "engine/console/RecordingStart.h"
#include "engine/console/StateDigest.h"
#include "engine/core/InBackground.h"
#include "engine/core/SceneStore.h"
#include "engine/core/WorldControl.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputService.h"
#include "engine/services/FileLog.h"
#include "game/common/GameNames.h"
#include "platform/Application.h"

#ifndef HADAL_DEFAULT_ASSET_DIR
#define HADAL_DEFAULT_ASSET_DIR "assets"
#endif

namespace {

using hadal::Flags;

// Opens --scene or the boot scene; an exit code when it cannot (the reason is logged).
std::optional<int> OpenFirstScene(hadal::Engine& engine, const Flags& f) {
  hadal::World& world = engine.world();
  if (!world.scenes().buildError().empty()) {
    std::cerr << "hadal: " << world.scenes().buildError() << "\n";
    return 2;
  }
  const std::string first = f.scene.value_or("Boot");
  if (!world.scenes().HasScene(first)) {
    std::cerr << "hadal: no scene named \"" << first << "\"\n";
    return 2;
  }
  hadal::WorldControl(world).LoadSceneNow(first);
  if (world.activeSceneName() != first) return 1;  // the scene file did not load
  return std::nullopt;
}

// --record FILE: the file and the recorder that writes it. Its first lines name the seed and
// scene the run started with, and its last line, written by Close when the run ends, checks
// the digest of the state the run ended in. A file that cannot be written is an error at
// once where it shows (a missing folder, a full disk), and at the end otherwise: a recording
// that says less than the run did would be worse than none.
class Recording {
 public:
  Recording(const Flags& f, hadal::Engine& engine) : engine_(engine), path_(f.record) {
    if (f.record.empty()) return;
    file_.open(f.record, std::ios::trunc);
    if (!file_) Fail("cannot write the recording ");
    recorder_ = std::make_unique<hadal::InputRecorder>(file_);
    recorder_->Comment("A recording of a Hadal Survey run: every input and frame as it happened.");
    recorder_->Comment("Replay it on a fresh user data folder: hadal --headless --script FILE");
    file_ << hadal::RecordingStartLine({f.engine.seed, f.scene.value_or("Boot")}) << '\n';
    file_.flush();
    if (!file_) Fail("cannot write the recording ");
    if (auto* input = dynamic_cast<hadal::InputService*>(engine.services().input))
      input->SetRecorder(recorder_.get());
  }
  ~Recording() {
    try {
      Close();
    } catch (const std::exception&) {
      // Already on the way out with another error; that one is told.
    }
  }
  Recording(const Recording&) = delete;
  Recording& operator=(const Recording&) = delete;

  hadal::InputRecorder* recorder() const { return recorder_.get(); }
  // A frame of `seconds`, written down before it runs.
  void Frame(float seconds) {
    if (recorder_) recorder_->Frame(seconds);
    engine_.RunFrame(seconds);
  }
  // Writes the closing digest and closes the file; throws when any of it did not reach it.
  void Close() {
    if (!recorder_) return;
    if (auto* input = dynamic_cast<hadal::InputService*>(engine_.services().input))
      input->SetRecorder(nullptr);
    recorder_->Finish(hadal::StateDigest(engine_));
    recorder_.reset();
    file_.close();
    if (file_.fail()) Fail("the recording could not be written to its end: ");
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    const int error = errno;
    throw std::runtime_error(what + path_ +
                             (error ? std::string(": ") + std::strerror(error) : ""));
  }

  hadal::Engine& engine_;
  std::string path_;
  std::ofstream file_;
  std::unique_ptr<hadal::InputRecorder> recorder_;
};

// A script that is a recording names the seed and first scene of the run it recorded in its
// first command line: they are applied here, before the engine is made, unless a flag gave
// its own (the line itself then fails and says so). Only a regular file is read ahead: a pipe
// would lose what is read from it.
void ApplyRecordingStart(Flags& f) {
  struct stat st {};
  if (f.script.empty() || f.script == "-" || ::stat(f.script.c_str(), &st) != 0 ||
      !S_ISREG(st.st_mode))
    return;
  std::ifstream in(f.script);
  const std::optional<hadal::RecordingStart> start = hadal::ReadRecordingStart(in);
  if (!start) return;
  if (!f.seedGiven) f.engine.seed = start->seed;
  if (!f.scene) f.scene = start->scene;
}

// Runs the console script from a file, or from stdin for "-". A script may be a pipe or a
// device (a soak test feeds one through a FIFO), so it is opened as named; the console's line
// limit keeps an endless one (/dev/zero) from filling memory.
int WithScript(const std::string& script, const std::function<int(std::istream&)>& run) {
  if (script == "-") return run(std::cin);
  std::error_code ec;
  if (std::filesystem::is_directory(script, ec)) {
    std::cerr << "hadal: cannot read the script " << script << ": it is a folder\n";
    return 2;
  }
  std::ifstream in(script);
  if (!in) {
    std::cerr << "hadal: cannot read the script " << script << ": " << std::strerror(errno) << "\n";
    return 2;
  }
  return run(in);
}

int RunHeadless(Flags& f) {
  f.engine.quietLog = !f.script.empty();
  hadal::Engine engine(f.engine);
  if (auto code = OpenFirstScene(engine, f)) return *code;
  Recording recording(f, engine);
  int code = 0;
  if (!f.script.empty()) {
    hadal::Console console(engine, std::cout);
    console.SetFrameStepper([&recording](float seconds) { recording.Frame(seconds); });
    code = WithScript(f.script, [&](std::istream& in) { return console.RunScript(in); });
  } else {
    for (long n = 0; !f.frames || n < *f.frames; ++n) {
      if (engine.backends().app->quitRequested()) break;
      recording.Frame(f.engine.frameTime);
    }
  }
  recording.Close();
  return code;
}

#ifdef __EMSCRIPTEN__
hadal::Engine* liveEngine = nullptr;
hadal::Console* liveConsole = nullptr;
std::ostringstream liveAnswers;
#endif

int RunWindowed(Flags& f) {
  f.engine.quietLog = !f.script.empty();
  // The sound device is one of the engine's backends, made with it before the first scene; it
  // opens on a thread of its own while the window opens (first, where there are no threads). A
  // hidden window is for tests and benchmarks: they stay silent.
  hadal::EngineBackends sound;
  if (!f.window.offscreen) {
    auto device = std::make_shared<std::future<hadal::SoundDevice>>(
        hadal::InBackground([] { return hadal::OpenSoundDevice(); }));
    sound.audio = [device](const hadal::BackendContext& c) {
      return hadal::MakeOpenALAudio(c.log, c.options.assetDir, device->get());
    };
  }
#ifdef __EMSCRIPTEN__
  // In the browser the frames run after this function has handed control back to the page
  // (WindowedApp::Run), so what they use is made on the heap and lives as long as the page.
  std::unique_ptr<hadal::WindowedApp>& app = *new std::unique_ptr<hadal::WindowedApp>;
#else
  std::unique_ptr<hadal::WindowedApp> app;
#endif
  try {
    app = std::make_unique<hadal::WindowedApp>(f.engine, f.window, sound);
  } catch (const std::exception& e) {
    std::cerr << "hadal: cannot open the window: " << e.what()
              << "\n(--headless runs without one)\n";
    return 1;
  }
  hadal::Engine& engine = app->engine();
  if (auto code = OpenFirstScene(engine, f)) return *code;
#ifdef __EMSCRIPTEN__
  Recording& recording = *new Recording(f, engine);
#else
  Recording recording(f, engine);
#endif
  app->SetRecorder(recording.recorder());
  int code = 0;
  if (!f.script.empty()) {
    // Each `step` draws its frames in the window; `screenshot` reads the last one.
    hadal::Console console(engine, std::cout);
    console.SetFrameStepper([&app](float seconds) { app->Frame(seconds); });
    console.SetScreenshotTaker([&app](const std::string& file) {
      app->SaveScreenshot(file);
      return app->context().drawableSize();
    });
    console.AddCommand("window", [&console, &app](const std::vector<std::string>& a) {
      return hadal::WindowCommand(console, *app, a);
    });
    code = WithScript(f.script, [&](std::istream& in) { return console.RunScript(in); });
  } else {
#ifdef __EMSCRIPTEN__
    // The running page's console: the browser tests read the game's state with it while they
    // play through real input events. The browser runs the frames, so this one steps none.
    liveEngine = &engine;
    liveConsole = new hadal::Console(engine, liveAnswers);
    liveConsole->SetFrameStepper([](float) {
      throw std::runtime_error(
          "the page runs its own frames: step, hold and wait are refused here");
    });
#endif
    code = app->Run(f.frames);
  }
  app->SetRecorder(nullptr);
#ifndef __EMSCRIPTEN__
  recording.Close();  // in the browser the page goes on after Run hands back control
#endif
  return code;
}

}  // namespace

#ifdef __EMSCRIPTEN__
// One console line on the running page, its JSON answer back ("" before the game runs).
extern "C" EMSCRIPTEN_KEEPALIVE const char* hadal_console(const char* line) {
  static std::string answer;
  answer.clear();
  if (!liveConsole || !line) return answer.c_str();
  liveAnswers.str("");
  liveConsole->Execute(line);
  answer = liveAnswers.str();
  return answer.c_str();
}

// The page was hidden (another tab, a phone's home button): the dive pauses on its next frame.
extern "C" EMSCRIPTEN_KEEPALIVE void hadal_page_hidden() {
  if (liveEngine) liveEngine->backends().app->Interrupt();
}

// Whether a dive is open, for the page's question before it is closed with progress unsaved.
extern "C" EMSCRIPTEN_KEEPALIVE int hadal_in_dive() {
  return liveEngine && liveEngine->world().activeSceneName() == hadal::SceneName::Main;
}
#endif

int main(int argc, char** argv) {
  hadal::ApplyHeapSettings();
  Flags flags;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (auto code = ParseFlags(args, HADAL_DEFAULT_ASSET_DIR, flags, std::cout, std::cerr))
    return *code;
  ApplyRecordingStart(flags);
  try {
    return flags.headless ? RunHeadless(flags) : RunWindowed(flags);
  } catch (const std::exception& e) {
    std::cerr << "hadal: " << e.what() << "\n";
    return 2;
  }
}

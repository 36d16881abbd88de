// hadal: flags, then the windowed or the headless app.
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <sstream>
#endif

#include "engine/app/Engine.h"
#include "engine/app/WindowCommand.h"
#include "engine/app/WindowedApp.h"
#include "engine/audio/OpenALAudio.h"
#include "engine/console/Console.h"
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

const char* kUsage =
    "usage: hadal [options]\n"
    "  --headless          run without a window or sound device\n"
    "  --script FILE       run console commands from FILE (- for stdin)\n"
    "  --record FILE       write every input and frame as a console script that replays the run\n"
    "  --seed N            seed of the random source (default 1)\n"
    "  --dt S              headless frame time in seconds (default 1/60)\n"
    "  --prefs-dir DIR     user data folder (default ~/.local/share/hadal)\n"
    "  --scene NAME        start in scene NAME instead of the boot scene\n"
    "  --frames N          run N frames, then quit\n"
    "  --assets DIR        asset folder (default: the one the build was made from)\n"
    "  --window WxH        window size (default 1280x720)\n"
    "  --fullscreen        start in full screen (Alt+Enter toggles)\n"
    "  --offscreen         render into a hidden window (tests and benchmarks under Xvfb)\n"
    "  --help              show this text\n";

struct Flags {
  bool headless = false;
  std::string script;
  std::string record;
  std::optional<std::string> scene;
  std::optional<long> frames;
  hadal::EngineOptions engine;
  hadal::WindowOptions window;
};

// "1280x720" into a width and a height, both 64 to 16384.
bool ParseWindowSize(const std::string& s, hadal::WindowOptions& w) {
  const auto x = s.find('x');
  if (x == std::string::npos) return false;
  std::size_t used = 0;
  const int width = std::stoi(s.substr(0, x), &used);
  if (used != x) return false;
  const std::string rest = s.substr(x + 1);
  const int height = std::stoi(rest, &used);
  if (used != rest.size()) return false;
  if (width < 64 || height < 64 || width > 16384 || height > 16384) return false;
  w.width = width;
  w.height = height;
  return true;
}

// Returns an exit code when the program should stop right away.
std::optional<int> ParseFlags(int argc, char** argv, Flags& f) {
  f.engine.assetDir = HADAL_DEFAULT_ASSET_DIR;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    auto bad = [&](const std::string& why) {
      std::cerr << "hadal: " << why << "\n" << kUsage;
      return 2;
    };
    try {
      if (a == "--help" || a == "-h") {
        std::cout << kUsage;
        return 0;
      } else if (a == "--headless") {
        f.headless = true;
      } else if (a == "--script") {
        auto v = value();
        if (!v) return bad("--script needs a file");
        f.script = *v;
      } else if (a == "--record") {
        auto v = value();
        if (!v) return bad("--record needs a file");
        f.record = *v;
      } else if (a == "--seed") {
        auto v = value();
        if (!v) return bad("--seed needs a number");
        f.engine.seed = static_cast<std::uint32_t>(std::stoul(*v));
      } else if (a == "--dt") {
        auto v = value();
        if (!v) return bad("--dt needs seconds");
        f.engine.frameTime = std::stof(*v);
        if (!(f.engine.frameTime > 0)) return bad("--dt must be above 0");
      } else if (a == "--prefs-dir") {
        auto v = value();
        if (!v) return bad("--prefs-dir needs a folder");
        f.engine.prefsDir = *v;
      } else if (a == "--scene") {
        auto v = value();
        if (!v) return bad("--scene needs a name");
        f.scene = *v;
      } else if (a == "--frames") {
        auto v = value();
        if (!v) return bad("--frames needs a number");
        f.frames = std::stol(*v);
      } else if (a == "--window") {
        auto v = value();
        if (!v || !ParseWindowSize(*v, f.window))
          return bad("--window needs WxH, such as 1280x720");
      } else if (a == "--fullscreen") {
        f.window.fullscreen = true;
      } else if (a == "--offscreen") {
        f.window.offscreen = true;
      } else if (a == "--assets") {
        auto v = value();
        if (!v) return bad("--assets needs a folder");
        f.engine.assetDir = *v;
      } else {
        return bad("unknown flag " + a);
      }
    } catch (const std::exception&) {
      return bad("bad value for " + a);
    }
  }
  if (f.engine.prefsDir.empty()) f.engine.prefsDir = hadal::DefaultUserDataDir();
  return std::nullopt;
}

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

// --record FILE: the file and the recorder that writes it; its last line, written when the run
// ends, checks the digest of the state the run ended in.
class Recording {
 public:
  Recording(const Flags& f, hadal::Engine& engine) : engine_(engine) {
    if (f.record.empty()) return;
    file_.open(f.record, std::ios::trunc);
    if (!file_) throw std::runtime_error("cannot write " + f.record);
    recorder_ = std::make_unique<hadal::InputRecorder>(file_);
    recorder_->Comment("A recording of a Hadal Survey run: every input and frame as it happened.");
    std::string replay = "hadal --headless --seed " + std::to_string(f.engine.seed);
    if (f.scene) replay += " --scene " + *f.scene;
    recorder_->Comment("Replay it on a fresh user data folder: " + replay + " --script FILE");
    if (auto* input = dynamic_cast<hadal::InputService*>(engine.services().input))
      input->SetRecorder(recorder_.get());
  }
  ~Recording() {
    if (!recorder_) return;
    if (auto* input = dynamic_cast<hadal::InputService*>(engine_.services().input))
      input->SetRecorder(nullptr);
    recorder_->Finish(hadal::StateDigest(engine_));
  }
  Recording(const Recording&) = delete;
  Recording& operator=(const Recording&) = delete;

  hadal::InputRecorder* recorder() const { return recorder_.get(); }
  // A frame of `seconds`, written down before it runs.
  void Frame(float seconds) {
    if (recorder_) recorder_->Frame(seconds);
    engine_.RunFrame(seconds);
  }

 private:
  hadal::Engine& engine_;
  std::ofstream file_;
  std::unique_ptr<hadal::InputRecorder> recorder_;
};

// Runs the console script from a file, or from stdin for "-".
int WithScript(const std::string& script, const std::function<int(std::istream&)>& run) {
  if (script == "-") return run(std::cin);
  std::ifstream in(script);
  if (!in) {
    std::cerr << "hadal: cannot read " << script << "\n";
    return 2;
  }
  return run(in);
}

int RunHeadless(Flags& f) {
  f.engine.quietLog = !f.script.empty();
  hadal::Engine engine(f.engine);
  if (auto code = OpenFirstScene(engine, f)) return *code;
  Recording recording(f, engine);
  if (!f.script.empty()) {
    hadal::Console console(engine, std::cout);
    console.SetFrameStepper([&recording](float seconds) { recording.Frame(seconds); });
    return WithScript(f.script, [&](std::istream& in) { return console.RunScript(in); });
  }
  for (long n = 0; !f.frames || n < *f.frames; ++n) {
    if (engine.backends().app->quitRequested()) break;
    recording.Frame(f.engine.frameTime);
  }
  return 0;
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
    auto device = std::make_shared<std::future<hadal::SoundDevice>>([]() {
      try {
        return std::async(std::launch::async, [] { return hadal::OpenSoundDevice(); });
      } catch (const std::system_error&) {
        return std::async(std::launch::deferred, [] { return hadal::OpenSoundDevice(); });
      }
    }());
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
    return WithScript(f.script, [&](std::istream& in) { return console.RunScript(in); });
  }
#ifdef __EMSCRIPTEN__
  // The running page's console: the browser tests read the game's state with it while they
  // play through real input events. The browser runs the frames, so this one steps none.
  liveEngine = &engine;
  liveConsole = new hadal::Console(engine, liveAnswers);
  liveConsole->SetFrameStepper([](float) {
    throw std::runtime_error("the page runs its own frames: step, hold and wait are refused here");
  });
#endif
  const int code = app->Run(f.frames);
  app->SetRecorder(nullptr);
  return code;
}

// glibc's allocator raises its threshold for handing large blocks to the system up to the
// largest block freed so far, so after start-up (the sounds' samples, the driver's shader
// work) blocks of a megabyte stay in the heap once freed and the game keeps pages it no longer
// uses. A fixed threshold gives every large block back when it goes.
void ReturnLargeBlocks() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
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
  ReturnLargeBlocks();
  Flags flags;
  if (auto code = ParseFlags(argc, argv, flags)) return *code;
  try {
    return flags.headless ? RunHeadless(flags) : RunWindowed(flags);
  } catch (const std::exception& e) {
    std::cerr << "hadal: " << e.what() << "\n";
    return 2;
  }
}

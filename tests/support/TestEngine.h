// A headless engine on a fresh user data folder, for unit tests: scenes can be given as text
// and stepped frame by frame. A test picks other backends when it makes it (EngineBackends),
// and a render test opens a hidden window that the engine is then made on.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/app/Engine.h"
#include "engine/app/WindowedApp.h"
#include "engine/core/SceneStore.h"
#include "engine/core/WorldControl.h"
#include "engine/input/InputService.h"
#include "engine/services/FileLog.h"
#include "game/core/GameClassFields.h"
#include "platform/audio/AudioSource.h"

namespace hadal::test {

inline std::string MakeTempDir() {
  std::random_device rd;
  auto dir = std::filesystem::temp_directory_path() /
             ("hadal-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  return dir.string();
}

struct TempDir {
  std::string path = MakeTempDir();
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// A file's bytes as they are on disk; "" when it cannot be read.
inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class TestEngine {
 public:
  explicit TestEngine(float frameTime = 1.0f / 60.0f, std::string prefsDir = "",
                      const EngineBackends& backends = {})
      : ownDir_(prefsDir.empty() ? std::make_unique<TempDir>() : nullptr),
        options_(Options(frameTime, prefsDir)) {
    ResetGameClassFields();  // each test engine runs its game as a fresh program would
    headless_ = std::make_unique<Engine>(options_, backends);
    engine_ = headless_.get();
  }
  // No engine yet: OpenWindow makes it, in a hidden window of the test's own size.
  struct WindowLater {};
  explicit TestEngine(WindowLater, float frameTime = 1.0f / 60.0f)
      : ownDir_(std::make_unique<TempDir>()), options_(Options(frameTime, "")) {
    ResetGameClassFields();
  }
  // The engine made on the window's backends (GL renderer, window input and application).
  WindowedApp& OpenWindow(const WindowOptions& window, const EngineBackends& more = {}) {
    if (engine_) throw std::logic_error("the window opens before the engine is made");
    window_ = std::make_unique<WindowedApp>(options_, window, more);
    engine_ = &window_->engine();
    return *window_;
  }

  Engine& engine() { return *engine_; }
  World& world() { return engine_->world(); }
  InputService& input() { return static_cast<InputService&>(*engine_->services().input); }
  const std::string& prefsDir() const { return engine_->options().prefsDir; }

  // Registers a scene given as JSON text and opens it at once.
  void Open(const std::string& name, const std::string& json) {
    world().scenes().AddSceneText(name, json);
    WorldControl(world()).LoadSceneNow(name);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->RunFrame();
  }
  // The lines logged since the last call.
  std::vector<std::string> Logged() { return engine_->log().TakeRecent(); }
  // How often the source has started, as the audio service counts it.
  int Plays(const AudioSource& source) const {
    const IAudioDiagnostics* audio = engine_->diagnostics().audio;
    if (!audio) throw std::logic_error("this engine's audio service counts no plays");
    return audio->PlayCount(source.sourceId());
  }

 private:
  EngineOptions Options(float frameTime, const std::string& prefsDir) const {
    EngineOptions o;
    o.assetDir = HADAL_TEST_ASSET_DIR;
    o.prefsDir = prefsDir.empty() ? ownDir_->path : prefsDir;
    o.frameTime = frameTime;
    o.quietLog = true;
    return o;
  }

  std::unique_ptr<TempDir> ownDir_;
  EngineOptions options_;
  std::unique_ptr<WindowedApp> window_;  // with a window: it owns the engine
  std::unique_ptr<Engine> headless_;
  Engine* engine_ = nullptr;
};

}  // namespace hadal::test

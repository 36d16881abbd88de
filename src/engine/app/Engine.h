// The engine: services, the world and the clock. The headless form runs every frame at a fixed
// frame time; the windowed app swaps in the real backends before the first frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Diagnostics.h"
#include "platform/World.h"

namespace hadal {

class DataFolder;
class FileLog;
class FilePreferenceStore;
class HeadlessApplication;
class IApplication;
class IInput;
class IPhysics;
class IAudio;
class IRenderer;
class IUi;
class Random;

struct EngineOptions {
  std::string assetDir;
  std::string prefsDir;  // the user data folder: preferences and the log
  std::uint32_t seed = 1;
  float frameTime = 1.0f / 60.0f;  // headless frame time (--dt)
  bool quietLog = false;           // only errors to stderr
  std::vector<std::string> extraSceneDirs;
};

class Engine {
 public:
  explicit Engine(const EngineOptions& options);
  ~Engine();

  World& world() { return *world_; }
  Services& services() { return services_; }
  FileLog& log() { return *log_; }
  FilePreferenceStore& prefs() { return *prefs_; }
  // "" when this run saves; otherwise why not (also on screen and in the log).
  const std::string& whyNotSaving() const;
  const EngineOptions& options() const { return options_; }
  // The console's and the tests' hooks into the backends in use.
  Diagnostics diagnostics() const;

  // Backends replace the headless ones (the windowed app, tests). They are set while the world
  // holds no component that could have kept the old one, and then stay: a component may keep a
  // service for its whole life.
  void SetApplication(std::unique_ptr<IApplication> app);
  void SetInput(std::unique_ptr<IInput> input);
  void SetPhysics(std::unique_ptr<IPhysics> physics);
  void SetAudio(std::unique_ptr<IAudio> audio);
  void SetRenderer(std::unique_ptr<IRenderer> renderer);
  void SetUi(std::unique_ptr<IUi> ui);

  // Runs one frame with the given real frame time (headless: the fixed one).
  void RunFrame(float realSeconds);
  void RunFrame() { RunFrame(options_.frameTime); }

 private:
  void ShowSavingOff(const std::string& why);
  void RefuseUnderLiveComponents(const char* backend) const;

  EngineOptions options_;
  Services services_;
  std::unique_ptr<DataFolder> folder_;
  bool savingNoticeShown_ = false;
  std::unique_ptr<FileLog> log_;
  std::unique_ptr<FilePreferenceStore> prefs_;
  std::unique_ptr<IApplication> app_;
  std::unique_ptr<IInput> input_;
  std::unique_ptr<IPhysics> physics_;
  std::unique_ptr<IAudio> audio_;
  std::unique_ptr<IRenderer> renderer_;
  std::unique_ptr<IUi> ui_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<World> world_;
};

// The user data folder SDL reports for the game, created if missing; "" when there is none.
std::string DefaultUserDataDir();

}  // namespace hadal

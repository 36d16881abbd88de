// The engine: services, the world and the clock. The headless form runs every frame at a fixed
// frame time; the windowed app hands in its window's backends when it makes the engine.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Backends.h"
#include "engine/core/Diagnostics.h"
#include "platform/World.h"

namespace hadal {

class DataFolder;
class FileLog;
class FilePreferenceStore;
class HeadlessApplication;
class Random;

struct EngineOptions {
  std::string assetDir;
  std::string prefsDir;  // the user data folder: preferences and the log
  std::uint32_t seed = 1;
  float frameTime = 1.0f / 60.0f;  // headless frame time (--dt)
  bool quietLog = false;           // only errors to stderr
  std::vector<std::string> extraSceneDirs;
};

// What a backend is made from: what the engine has made before any backend.
struct BackendContext {
  ILog* log = nullptr;
  const EngineOptions& options;
  std::string dataDir;       // the user data folder when it can be read, else ""
  const Services& services;  // the log, the preference store, the random source, the assets
};

template <class T>
using BackendMaker = std::function<std::unique_ptr<T>(const BackendContext&)>;

// The backends an engine is made with, each made once, before the world, and kept for the
// engine's whole life: a component may keep a service as long as it lives. An empty maker gives
// the headless backend; a maker that gives nullptr leaves the service out (a test of how
// components do without it). The engine keeps each by its backend interface (engine/core/
// Backends.h) and hands game code only the platform interface it extends.
struct EngineBackends {
  BackendMaker<IApplicationBackend> app;
  BackendMaker<IInputBackend> input;
  BackendMaker<IPhysicsBackend> physics;
  BackendMaker<IAudioBackend> audio;
  BackendMaker<IRendererBackend> renderer;
  BackendMaker<IUiBackend> ui;
};

class Engine {
 public:
  explicit Engine(const EngineOptions& options, const EngineBackends& backends = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  World& world() { return *world_; }
  // What game code sees of the backends.
  Services& services() { return services_; }
  // The same backends as the engine, the window, the console and the tests drive them.
  const BackendServices& backends() const { return backends_; }
  FileLog& log() { return *log_; }
  FilePreferenceStore& prefs() { return *prefs_; }
  // "" when this run saves; otherwise why not (also on screen and in the log).
  const std::string& whyNotSaving() const;
  const EngineOptions& options() const { return options_; }
  // The console's and the tests' hooks into the backends in use.
  Diagnostics diagnostics() const;

  // Runs one frame with the given real frame time (headless: the fixed one).
  void RunFrame(float realSeconds);
  void RunFrame() { RunFrame(options_.frameTime); }

 private:
  void ShowSavingOff(const std::string& why);

  EngineOptions options_;
  Services services_;
  BackendServices backends_;
  std::unique_ptr<DataFolder> folder_;
  bool savingNoticeShown_ = false;
  std::unique_ptr<FileLog> log_;
  std::unique_ptr<FilePreferenceStore> prefs_;
  std::unique_ptr<IApplicationBackend> app_;
  std::unique_ptr<IInputBackend> input_;
  std::unique_ptr<IPhysicsBackend> physics_;
  std::unique_ptr<IAudioBackend> audio_;
  std::unique_ptr<IRendererBackend> renderer_;
  std::unique_ptr<IUiBackend> ui_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<World> world_;
};

// The user data folder SDL reports for the game, created if missing; "" when there is none.
std::string DefaultUserDataDir();

}  // namespace hadal

// The services a component reaches through Component::services(). Each is an interface with a
// real implementation (SDL, OpenAL, GL, Bullet) and a headless one; a service may be absent
// (nullptr) in tests that do not need it. What only the engine calls on a service (reading the
// devices, stepping, drawing, the components' registration) is on the engine's side of it.
#pragma once

#include <string>

namespace hadal {

class ILog;
class IPreferenceStore;
class IApplication;
class IInput;
class IPhysics;
class IAudio;
class IRenderer;
class IUi;
class Random;

struct Services {
  ILog* log = nullptr;
  IPreferenceStore* prefs = nullptr;
  IApplication* app = nullptr;
  IInput* input = nullptr;
  IPhysics* physics = nullptr;
  IAudio* audio = nullptr;
  IRenderer* renderer = nullptr;
  IUi* ui = nullptr;
  Random* random = nullptr;
  std::string assetDir;  // where scenes/, templates/, input/ live
};

}  // namespace hadal

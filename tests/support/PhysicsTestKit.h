// Shared pieces of the physics tests: a headless engine stepping one physics step per frame,
// and a component that writes down every physics report its object receives.
#pragma once

#include <string>
#include <vector>

#include "engine/physics/BulletPhysics.h"
#include "engine/physics/PhysicsSettings.h"
#include "platform/Physics.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "support/TestEngine.h"

namespace hadal::test {

// Notes "entered Other", "stayed Other" and "collision Other layer 9" (Other: the other
// collider's object name), and the step each came in.
class ReportRecorder : public Component {
  HADAL_COMPONENT(ReportRecorder)
 public:
  std::vector<std::string> reports;
  std::vector<Collision> collisions;
  static void Declare(Declaration<ReportRecorder>&) {}
  void OnTriggerEntered(Collider& other) override {
    reports.push_back("entered " + other.object().name());
  }
  void OnTriggerStayed(Collider& other) override {
    reports.push_back("stayed " + other.object().name());
  }
  void OnCollision(const Collision& hit) override {
    collisions.push_back(hit);
    reports.push_back("collision " + hit.collider->object().name() + " layer " +
                      std::to_string(hit.layer));
  }
  int Count(const std::string& report) const {
    int n = 0;
    for (const auto& r : reports) n += r == report;
    return n;
  }
};

// Backends whose physics scene follows the test's own settings instead of the project's.
inline EngineBackends PhysicsWith(PhysicsSettings settings) {
  EngineBackends b;
  b.physics = [settings](const BackendContext&) {
    return std::make_unique<BulletPhysics>(settings, nullptr);
  };
  return b;
}
// Backends without a physics service at all.
inline EngineBackends NoPhysics() {
  EngineBackends b;
  b.physics = [](const BackendContext&) { return std::unique_ptr<IPhysicsBackend>(); };
  return b;
}

// One physics step per frame, so that a frame is a step.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(const EngineBackends& backends = {}) : engine_(0.02f, "", backends) {}
  void Open(const std::string& json) { engine_.Open("PhysicsTest", json); }
  void Step(int frames = 1) { engine_.Step(frames); }
  World& world() { return engine_.world(); }
  IPhysics& physics() { return *engine_.engine().services().physics; }
  SceneObject& Object(const std::string& name) {
    SceneObject* o = world().FindIncludingInactive(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  template <class T>
  T& Get(const std::string& name) {
    T* c = Object(name).GetComponent<T>();
    if (!c) throw std::runtime_error(name + " has no such component");
    return *c;
  }
  TestEngine& engine() { return engine_; }

 private:
  TestEngine engine_;
};

}  // namespace hadal::test

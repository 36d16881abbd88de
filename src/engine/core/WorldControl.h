// The engine's side of the world: running a frame, the backends, the creation/enable and disable
// steps of an object tree, staged objects for the scene loader, and callbacks run under a guard
// that logs what they throw. Game code sees World (platform/World.h) without any of this; the
// engine's loop, loader, components, physics reports and benchmarks reach it here.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Backends.h"
#include "platform/World.h"

namespace hadal {

class WorldControl {
 public:
  explicit WorldControl(World& world) : world_(world) {}

  void RunFrame(float realSeconds) { world_.RunFrame(realSeconds); }
  // Opens the scene at once, replacing the open one (start-up, tests, benchmarks).
  void LoadSceneNow(std::string_view name) { world_.LoadSceneNow(name); }
  // The services by their backend interfaces, for the engine's own components (registration
  // with the physics, input and UI services) and its loop.
  const BackendServices& backends() const { return *world_.backends_; }
  void Activate(SceneObject& root) { world_.Activate(root); }
  void Deactivate(SceneObject& root) { world_.Deactivate(root); }
  template <class F>
  void Guard(Component& c, const char* step, F&& f) {
    world_.Guard(c, step, std::forward<F>(f));
  }
  void ReportError(const Component* c, const char* step, const std::string& what) const {
    world_.ReportError(c, step, what);
  }
  SceneObject& CreateStagedObject(std::string name, SceneObject* parent) {
    return world_.CreateStagedObject(std::move(name), parent);
  }
  void CommitStaged(const std::vector<SceneObject*>& roots) { world_.CommitStaged(roots); }
  void DiscardStaged(const std::vector<SceneObject*>& created) { world_.DiscardStaged(created); }
  // Destroys every object, the persistent ones too (their disable and destroy steps run now).
  void DestroyAll() { world_.DestroyAll(); }
  // How many scenes have opened, a reopened one counted again: systems that keep what one
  // scene needed see when to let it go.
  int sceneSwitches() const { return world_.sceneSwitches_; }
  // A count that goes up whenever an object tree changes shape: an object made, shown, hidden,
  // reparented or destroyed, a component added or destroyed. What a system keeps from the trees
  // (the UI layout) holds while the count stays.
  static std::uint64_t ShapeChanges(const World& world) { return world.shapeChanges_; }

 private:
  World& world_;
};

}  // namespace hadal

// The world: every scene object of the open scene and of the objects kept across scene changes,
// the game clock, the scene manager, and the services. It runs one frame in the engine's order:
//   apply a pending scene change; poll input; first-frame steps of components not yet started;
//   zero or more physics steps (steps, simulation, trigger and collision reports); frame steps;
//   routines that are due; end-of-frame steps; destroy what was marked; render.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/EnabledComponents.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/Time.h"

namespace hadal {

class SceneStore;
struct BackendServices;
struct StepLists;
class SceneOrderedList;

// A scene loading in the background. It reports 0.9 once ready and waits for allowActivation;
// it then becomes the open scene at the start of the next frame and reports 1.
class AsyncSceneLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowActivation = false;
  const std::string& sceneName() const { return scene_; }

 private:
  friend class World;
  std::string scene_;
  float progress_ = 0;
  bool done_ = false;
};

class World {
 public:
  // Made by the engine, on its backends (the same objects as the services, as the engine sees
  // them); both outlive the world.
  World(Services& services, const BackendServices& backends);
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  Services& services() const { return *services_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }

  // ---- Objects ----
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // An active object by name (anywhere) or by path ("Cabin/Panel/XText").
  SceneObject* FindActive(std::string_view nameOrPath) const;
  // The same, inactive objects included.
  SceneObject* FindIncludingInactive(std::string_view nameOrPath) const;
  SceneObject* FindActiveWithTag(std::string_view tag) const;
  // Active objects with the tag, in scene order.
  std::vector<SceneObject*> FindAllActiveWithTag(std::string_view tag) const;
  // Every component on the active objects, in scene order.
  std::vector<Component*> AllActiveComponents() const;
  const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

  template <class T>
  T* FindActiveObjectOfType() const {
    for (const auto& o : objects_)
      if (o->activeInHierarchy() && !o->destroyed())
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindActiveObjectsOfType() const {
    std::vector<T*> out;
    for (const auto& o : objects_)
      if (o->activeInHierarchy() && !o->destroyed())
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
  }

  // The components of a kind (a class or an interface) that are enabled on active objects, in
  // scene order. Systems that serve a kind of component read it every frame instead of
  // scanning the world; the list is kept as components are enabled and disabled. Do not hold
  // on to it across a call that may enable, disable or destroy components.
  template <class T>
  const std::vector<T*>& Enabled() const;

  // Copies a template into the scene; its creation steps run at once. Throws SceneError.
  SceneObject& Instantiate(const TemplateRef& templ, SceneObject* parent = nullptr);
  // Keeps the object (and its children) through scene changes.
  void DontDestroyOnLoad(SceneObject& object);
  // Marks for destruction at the end of this frame (disable and destroy steps run then).
  void Destroy(SceneObject& object);
  void Destroy(Component& component);

  // ---- Scenes ----
  // Loads the scene at the start of the next frame. An unknown name is logged and ignored.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(std::string_view name);
  const std::string& activeSceneName() const { return activeScene_; }
  int activeSceneIndex() const;
  SceneStore& scenes() const { return *scenes_; }

 private:
  // The engine's side (running frames, loading at once, activation, staging, guarded
  // callbacks, the backends) is reached through WorldControl (engine/core/WorldControl.h),
  // which game code cannot include.
  friend class WorldControl;
  void RunFrame(float realSeconds);
  // Loads now, replacing the open scene (engine start-up and tests; a component asks for the
  // next frame with LoadScene, since this would destroy it in the middle of its own step).
  void LoadSceneNow(std::string_view name);
  // Creation and enable steps for an object tree (scene loader, SetActive); disable steps.
  void Activate(SceneObject& root);
  void Deactivate(SceneObject& root);
  // Runs a callback, logging (not propagating) what it throws.
  template <class F>
  void Guard(Component& c, const char* step, F&& f);
  void ReportError(const Component* c, const char* step, const std::string& what) const;
  // Object creation for the loader: staged objects run no callbacks until committed.
  SceneObject& CreateStagedObject(std::string name, SceneObject* parent);
  void CommitStaged(const std::vector<SceneObject*>& roots);
  void DiscardStaged(const std::vector<SceneObject*>& created);
  void DestroyAll();

  void ApplyPendingScene();
  void SwitchScene(const std::string& name);
  void RunFirstFrameSteps();
  void RunPhysicsSteps();
  void RunRoutines();
  void DestroyMarked();
  void DestroyNow(SceneObject& o);
  void CreateAndEnable(SceneObject& o);
  template <class F>
  void ForEachLiveComponent(const SceneOrderedList& list, F&& f);
  static bool OnLiveObject(const Component& c);

  friend class SceneObject;
  friend class Component;
  // Every change of a component's enable notification goes through these two, which keep the
  // Enabled<T>() lists. They set the flag; the caller runs the callback.
  void NoteEnabled(Component& c);
  void NoteDisabled(Component& c);
  // A component was added to an object; one started a routine.
  void NoteAdded(Component& c);
  void NoteRoutine(Component& c);
  // An object made, shown, hidden, reparented or marked for destruction, or a component added
  // or marked: what a system keeping work out of the trees (the UI layout) rebuilds on.
  void NoteShapeChange() { ++shapeChanges_; }

  Services* services_;
  const BackendServices* backends_;
  Time time_;
  mutable EnabledIndex enabled_;
  std::unique_ptr<StepLists> steps_;
  std::uint64_t nextOrder_ = 1;
  std::unique_ptr<SceneStore> scenes_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::string activeScene_;
  int sceneSwitches_ = 0;  // scenes opened so far, a reopened one counted again
  std::string pendingScene_;
  std::shared_ptr<AsyncSceneLoad> pendingAsync_;
  float physicsAccumulator_ = 0;
  bool anyMarked_ = false;
  std::uint64_t shapeChanges_ = 0;
};

template <class T>
const std::vector<T*>& World::Enabled() const {
  bool created = false;
  EnabledList<T>& list = enabled_.List<T>(&created);
  if (created)
    for (const auto& o : objects_)
      for (const auto& c : o->components())
        if (c->enableNotified_ && !c->destroyed_) list.Add(*c);
  return list.items();
}

template <class F>
void World::Guard(Component& c, const char* step, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    ReportError(&c, step, e.what());
  }
}

}  // namespace hadal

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

#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/Time.h"

namespace hadal {

class SceneStore;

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
  explicit World(Services& services);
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
  // Loads now, replacing the open scene (engine start-up and tests).
  void LoadSceneNow(std::string_view name);
  const std::string& activeSceneName() const { return activeScene_; }
  int activeSceneIndex() const;
  SceneStore& scenes() const { return *scenes_; }

  // ---- The loop (driven by the engine) ----
  void RunFrame(float realSeconds);
  // Called by the scene loader and by SetActive: creation and enable steps for an object tree.
  void Activate(SceneObject& root);
  void Deactivate(SceneObject& root);
  // Runs a callback, logging (not propagating) what it throws.
  template <class F>
  void Guard(Component& c, const char* step, F&& f);
  void ReportError(const Component* c, const char* step, const std::string& what) const;

  // Internal to the engine: object creation for the loader.
  SceneObject& CreateStagedObject(std::string name, SceneObject* parent);
  void CommitStaged(const std::vector<SceneObject*>& roots);
  void DiscardStaged(const std::vector<SceneObject*>& created);

 private:
  void ApplyPendingScene();
  void SwitchScene(const std::string& name);
  void RunFirstFrameSteps();
  void RunPhysicsSteps();
  void RunRoutines();
  void DestroyMarked();
  void DestroyNow(SceneObject& o);
  void CreateAndEnable(SceneObject& o);
  template <class F>
  void ForEachLiveComponent(F&& f);

  Services* services_;
  Time time_;
  std::unique_ptr<SceneStore> scenes_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::string activeScene_;
  std::string pendingScene_;
  std::shared_ptr<AsyncSceneLoad> pendingAsync_;
  float physicsAccumulator_ = 0;
  bool anyMarked_ = false;
};

template <class F>
void World::Guard(Component& c, const char* step, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    ReportError(&c, step, e.what());
  }
}

}  // namespace hadal

/*
 * Owns the scene objects, drives their component callbacks frame by frame and swaps one scene for
 * another. RunFrame applies a requested scene, advances the clock, polls input, then runs
 * first-frame steps, physics, frame steps, routines and end-of-frame steps, and last frees what
 * was marked. Destroy only sets flags; DestroyMarked later runs the disable and destroy callbacks
 * and releases the memory. New documents are built staged, hidden from lookups and steps, until
 * CommitStaged activates them. The flags created_, enableNotified_ and started_ record how far a
 * component has come, so repeated activation skips finished stages.
 */
#include "platform/World.h"

#include <algorithm>

#include "engine/core/Backends.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneStore.h"
#include "engine/core/StepLists.h"
#include "platform/Log.h"

namespace hadal {

int RoutineFrameCount(const World& w) {
  return w.time().frameCount();
}
float RoutineUnscaledTime(const World& w) {
  return w.time().unscaledTime();
}
float RoutineScaledTime(const World& w) {
  return w.time().time();
}

// Keeps pointers to both arguments, so they must outlive the world, its destructor included.
World::World(Services& services, const BackendServices& backends)
    : services_(&services),
      backends_(&backends),
      steps_(std::make_unique<StepLists>()),
      scenes_(std::make_unique<SceneStore>(services.assetDir)) {}

World::~World() {
  // Done in the body, while the step lists, services and other members still exist for the
  // callbacks to use.
  DestroyAll();
}

void World::DestroyAll() {
  // Roots are enough, since Destroy marks the whole tree below each one.
  for (auto& o : objects_)
    if (!o->parent()) Destroy(*o);
  DestroyMarked();
}

void World::ReportError(const Component* c, const char* step, const std::string& what) const {
  if (!services_->log) return;
  std::string where = c ? c->type().name() + " on \"" + c->object().path() + "\"" : "world";
  services_->log->Write(LogLevel::Error, "error in " + where + " (" + step + "): " + what);
}

// ---- Objects -----------------------------------------------------------------------------------

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& o = *objects_.back();
  // Objects and components draw from one rising counter, so a later creation sorts after an
  // earlier one.
  o.order_ = nextOrder_++;
  NoteShapeChange();
  if (parent) o.SetParent(parent, false);
  return o;
}

SceneObject& World::CreateStagedObject(std::string name, SceneObject* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& o = *objects_.back();
  o.order_ = nextOrder_++;
  o.staged_ = true;
  NoteShapeChange();
  if (parent) o.SetParent(parent, false);
  return o;
}

void World::CommitStaged(const std::vector<SceneObject*>& roots) {
  // All flags are cleared before the first callback runs, so a creation step can already look up
  // any object of the new document.
  for (auto& o : objects_) o->staged_ = false;
  for (SceneObject* r : roots)
    if (r->activeInHierarchy()) Activate(*r);
}

void World::DiscardStaged(const std::vector<SceneObject*>& created) {
  NoteShapeChange();
  for (SceneObject* o : created) {
    // A staged object may hang under a live parent, which would otherwise keep a pointer to freed
    // memory.
    if (o->parent_ && !o->parent_->staged_) std::erase(o->parent_->children_, o);
    for (auto& c : o->components_) c->destroyed_ = true;  // they never ran; the lists let go
  }
  // Must come before the erase below: the lists hold raw pointers, and the test reads destroyed_
  // through them.
  steps_->ForgetDestroyed();
  std::erase_if(objects_, [&](const std::unique_ptr<SceneObject>& o) {
    return std::find(created.begin(), created.end(), o.get()) != created.end();
  });
}

SceneObject* World::FindIncludingInactive(std::string_view nameOrPath) const {
  // A slash switches from name to full path. "Lamp/Bulb" matches a Bulb under a root called Lamp,
  // but not one at "Room/Lamp/Bulb". With duplicates, the earliest created object wins.
  const bool isPath = nameOrPath.find('/') != std::string_view::npos;
  for (const auto& o : objects_) {
    if (o->destroyed_ || o->staged_) continue;
    if (isPath ? o->path() == nameOrPath : o->name() == nameOrPath) return o.get();
  }
  return nullptr;
}

SceneObject* World::FindActive(std::string_view nameOrPath) const {
  const bool isPath = nameOrPath.find('/') != std::string_view::npos;
  for (const auto& o : objects_) {
    if (o->destroyed_ || o->staged_ || !o->activeInHierarchy_) continue;
    if (isPath ? o->path() == nameOrPath : o->name() == nameOrPath) return o.get();
  }
  return nullptr;
}

SceneObject* World::FindActiveWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (!o->destroyed_ && !o->staged_ && o->activeInHierarchy_ && o->tag() == tag) return o.get();
  return nullptr;
}

std::vector<SceneObject*> World::FindAllActiveWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_)
    if (!o->destroyed_ && !o->staged_ && o->activeInHierarchy_ && o->tag() == tag)
      out.push_back(o.get());
  return out;
}

std::vector<Component*> World::AllActiveComponents() const {
  std::vector<Component*> out;
  for (const auto& o : objects_) {
    if (o->destroyed_ || o->staged_ || !o->activeInHierarchy_) continue;
    for (const auto& c : o->components_)
      if (!c->destroyed_) out.push_back(c.get());
  }
  return out;
}

SceneObject& World::Instantiate(const TemplateRef& templ, SceneObject* parent) {
  SceneLoader loader(*this, *scenes_, scenes_->TemplateLabel(templ.name));
  SceneObject& root = loader.BuildTemplate(templ.name, parent);
  CommitStaged({&root});
  return root;
}

void World::DontDestroyOnLoad(SceneObject& object) {
  SceneObject* root = &object;
  while (root->parent_) root = root->parent_;
  // persistent() asks the topmost ancestor, so the flag has to sit on the root and keeps the
  // entire tree across a scene switch.
  root->persistent_ = true;
}

namespace {

// Collects parents before their children and sets no flag itself. Callers loop over the copy, so
// callbacks that reparent or add objects do not disturb the loop.
void MarkTree(SceneObject& o, std::vector<SceneObject*>& out) {
  out.push_back(&o);
  for (SceneObject* c : o.children()) MarkTree(*c, out);
}

}  // namespace

void World::Destroy(SceneObject& object) {
  NoteShapeChange();
  std::vector<SceneObject*> tree;
  MarkTree(object, tree);
  for (SceneObject* o : tree) {
    o->destroyed_ = true;
    for (auto& c : o->components_) {
      c->destroyed_ = true;
      enabled_.Remove(*c);  // systems stop seeing it now; its disable step runs at frame end
    }
  }
  // Without this flag DestroyMarked returns at once, and the marked objects would stay in memory.
  anyMarked_ = true;
}

void World::Destroy(Component& component) {
  NoteShapeChange();
  component.destroyed_ = true;
  enabled_.Remove(component);
  anyMarked_ = true;
}

SceneOrder SceneOrderOf(const Component& c) {
  return {c.object_->order_, c.order_};
}

void World::NoteEnabled(Component& c) {
  c.enableNotified_ = true;
  enabled_.Add(c);
  // A component enabled again after its first frame is not listed a second time, so OnFirstFrame
  // is not repeated.
  if (!c.started_) steps_->unstarted.Insert(c);
}

void World::NoteAdded(Component& c) {
  // A class made from a declared one without a declaration of its own reports its base's type,
  // whose steps may not be its own: such a component is visited at every step.
  const ComponentType& type = c.type();
  // typeid gives the real class of the object, while type() may come from a base. If they differ,
  // exactType_ stays null and every step is assumed.
  const bool own = std::type_index(typeid(c)) == type.typeIndex();
  c.exactType_ = own ? &type : nullptr;
  steps_->Add(c, own ? type.steps() : kHasEveryStep);
}

void World::NoteRoutine(Component& c) {
  steps_->routineOwners.Insert(c);
}

void World::NoteDisabled(Component& c) {
  // Cleared before the caller runs OnDisable, so a nested deactivation from inside that callback
  // does not run it twice.
  c.enableNotified_ = false;
  enabled_.Remove(c);
}

// ---- Activation
// ----------------------------------------------------------------------------------

void World::CreateAndEnable(SceneObject& o) {
  // Components added by a creation step are picked up too.
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    // Tested afresh for each component, because the callbacks of an earlier one may have destroyed
    // it or switched the object off.
    if (c.destroyed_ || !o.activeInHierarchy_) continue;
    if (!c.created_) {
      // Set before the callback: if OnCreate adds a component to this object, AddComponent
      // activates it again, and this component must not be created twice.
      c.created_ = true;
      Guard(c, "creation", [&c] { c.OnCreate(); });
    }
    // OnCreate may have disabled or destroyed the component, or a nested activation may have
    // enabled it already, so everything is checked again.
    if (c.enabled_ && !c.enableNotified_ && !c.destroyed_ && o.activeInHierarchy_) {
      NoteEnabled(c);
      Guard(c, "enable", [&c] { c.OnEnable(); });
    }
  }
}

void World::Activate(SceneObject& root) {
  std::vector<SceneObject*> tree;
  MarkTree(root, tree);
  for (SceneObject* o : tree)
    if (o->activeInHierarchy_ && !o->destroyed_ && !o->staged_) CreateAndEnable(*o);
}

void World::Deactivate(SceneObject& root) {
  std::vector<SceneObject*> tree;
  MarkTree(root, tree);
  for (SceneObject* o : tree) {
    for (auto& c : o->components_) {
      c->routines_.clear();  // deactivating an object stops its routines
      // OnDisable answers an earlier enable. A component that was never enabled, or was already
      // disabled, gets none.
      if (c->enableNotified_) {
        NoteDisabled(*c);
        Guard(*c, "disable", [&c] { c->OnDisable(); });
      }
    }
  }
}

// ---- Scenes ------------------------------------------------------------------------------------

void World::LoadScene(std::string_view name) {
  const std::string n(name);
  if (!scenes_->HasScene(n)) {
    if (services_->log) services_->log->Write(LogLevel::Error, "no scene named \"" + n + "\"");
    return;
  }
  // Only records the request, and a later call replaces it. The switch waits for the start of the
  // next RunFrame, so the calling callback finishes in the old scene.
  pendingScene_ = n;
}

void World::LoadScene(int buildIndex) {
  const std::string n = scenes_->NameAt(buildIndex);
  if (n.empty()) {
    if (services_->log)
      services_->log->Write(LogLevel::Error, "no scene at index " + std::to_string(buildIndex));
    return;
  }
  pendingScene_ = n;
}

int World::activeSceneIndex() const {
  return scenes_->IndexOf(activeScene_);
}

std::shared_ptr<AsyncSceneLoad> World::LoadSceneAsync(std::string_view name) {
  auto load = std::make_shared<AsyncSceneLoad>();
  load->scene_ = std::string(name);
  if (!scenes_->HasScene(load->scene_)) {
    if (services_->log)
      services_->log->Write(LogLevel::Error, "no scene named \"" + load->scene_ + "\"");
    // The caller still gets a load object, but it is not queued, so ApplyPendingScene never
    // advances it.
    return load;
  }
  pendingAsync_ = load;
  return load;
}

void World::LoadSceneNow(std::string_view name) {
  SwitchScene(std::string(name));
}

void World::SwitchScene(const std::string& name) {
  std::vector<SceneObject*> roots;
  try {
    const Value& doc = scenes_->Scene(name);
    SceneLoader loader(*this, *scenes_, scenes_->SceneLabel(name));
    // The new scene is built beside the old one. If reading or building throws, the old scene has
    // not been touched and simply carries on.
    roots = loader.BuildScene(doc);
  } catch (const std::exception& e) {
    if (services_->log) services_->log->Write(LogLevel::Error, e.what());
    return;
  }
  for (auto& o : objects_)
    if (!o->parent_ && !o->persistent_ && !o->staged_) Destroy(*o);
  // Runs the old scene's disable and destroy callbacks to the end before activeScene_ changes and
  // before the first creation callback of the new scene.
  DestroyMarked();
  activeScene_ = name;
  ++sceneSwitches_;
  CommitStaged(roots);
}

void World::ApplyPendingScene() {
  if (pendingAsync_) {
    AsyncSceneLoad& a = *pendingAsync_;
    // A load takes at least two calls: one reads the file and sets 0.9, a later one switches, and
    // only once allowActivation is true.
    if (a.progress_ < 0.9f) {
      // Reading and parsing is the part that runs "in the background".
      try {
        // The result is dropped on purpose: the store keeps the parsed document, and SwitchScene
        // picks it up from there.
        scenes_->Scene(a.scene_);
      } catch (const std::exception& e) {
        if (services_->log) services_->log->Write(LogLevel::Error, e.what());
        pendingAsync_.reset();
        return;
      }
      a.progress_ = 0.9f;
    } else if (a.allowActivation) {
      // Moved out first, so a callback during the switch can queue another load without it being
      // overwritten here. The local pointer also keeps the load alive.
      auto load = std::move(pendingAsync_);
      SwitchScene(load->scene_);
      load->progress_ = 1.0f;
      load->done_ = true;
    }
  }
  if (!pendingScene_.empty()) {
    const std::string name = std::move(pendingScene_);
    // Cleared before the switch, since a creation callback may request yet another scene, and
    // clearing afterwards would lose that request. The explicit clear is needed because a
    // moved-from string has no promised content.
    pendingScene_.clear();
    SwitchScene(name);
  }
}

// ---- The loop ----------------------------------------------------------------------------------

bool World::OnLiveObject(const Component& c) {
  const SceneObject& o = *c.object_;
  return !o.destroyed_ && !o.staged_ && o.activeInHierarchy_;
}

template <class F>
void World::ForEachLiveComponent(const SceneOrderedList& list, F&& f) {
  // Snapshot of the components with this step on active objects: objects made or activated
  // during the step are not visited until the next step; a component enabled during it is.
  std::vector<Component*> live;
  live.reserve(list.items().size());
  for (Component* c : list.items())
    if (OnLiveObject(*c)) live.push_back(c);
  // Destroying or disabling a component during the step only changes flags, so each one is tested
  // again when its turn comes.
  for (Component* c : live)
    if (c->started_ && c->enabled_ && !c->destroyed_ && c->object_->activeInHierarchy_) f(*c);
}

void World::RunFirstFrameSteps() {
  // Copied first because callbacks can insert into the unstarted list. A component enabled by one
  // of them gets its first frame in the next RunFrame.
  std::vector<Component*> pending;
  for (Component* c : steps_->unstarted.items())
    if (!c->started_ && c->created_ && c->enabled_ && !c->destroyed_ && OnLiveObject(*c))
      pending.push_back(c);
  for (Component* c : pending) {
    if (c->started_ || c->destroyed_ || !c->enabled_ || !c->object_->activeInHierarchy_) continue;
    // Set before the callback, so OnFirstFrame is tried once whatever it does. The physics and
    // frame steps require started_, so they reach this component later in the same frame.
    c->started_ = true;
    Guard(*c, "first frame", [c] { c->OnFirstFrame(); });
  }
  // A component disabled before its first frame comes back through NoteEnabled.
  steps_->unstarted.EraseIf(
      [](Component* c) { return c->started_ || c->destroyed_ || !c->enableNotified_; });
}

void World::RunPhysicsSteps() {
  physicsAccumulator_ += time_.deltaTime();
  constexpr float kSlack = 1e-5f;  // float sums of 1/60 must still give 5 steps in 0.1 s
  // Five steps in 0.1 s means a step of 0.02. At 1/60 s per frame the first frame reaches 0.0167
  // and runs none; the second reaches 0.0333, runs one and carries 0.0133. The sixth brings the
  // sum back to about 0.02 for the fifth step, where rounding could fall just short without the
  // slack.
  while (physicsAccumulator_ + kSlack >= Time::kFixedStep) {
    physicsAccumulator_ -= Time::kFixedStep;
    time_.SetInPhysicsStep(true);
    ForEachLiveComponent(steps_->physics, [this](Component& c) {
      Guard(c, "physics step", [&c] { c.OnPhysicsStep(); });
    });
    if (backends_->physics) {
      // The backend steps after the components, over the same slice of time. Catching here makes
      // sure the physics flag below is reset and the remaining steps still run.
      try {
        backends_->physics->Step(*this, Time::kFixedStep);
      } catch (const std::exception& e) {
        ReportError(nullptr, "physics", e.what());
      }
    }
    time_.SetInPhysicsStep(false);
  }
  // The slack can let a step run up to 0.00001 s early, which leaves a tiny negative remainder.
  if (physicsAccumulator_ < 0) physicsAccumulator_ = 0;
}

void World::RunRoutines() {
  // Owners whose routines are all done leave the list; StartRoutine brings them back.
  steps_->routineOwners.EraseIf([](Component* c) { return c->routines_.empty() || c->destroyed_; });
  std::vector<Component*> owners;
  for (Component* c : steps_->routineOwners.items())
    if (OnLiveObject(*c)) owners.push_back(c);
  for (Component* c : owners) {
    // Indexed, with the size read each time, because a resumed routine may start another on the
    // same component and make the vector grow.
    for (std::size_t i = 0; i < c->routines_.size(); ++i) {
      if (c->destroyed_ || !c->object_->activeInHierarchy_) break;
      Routine::Handle h = c->routines_[i].handle();
      if (!h || h.done()) continue;
      auto& promise = h.promise();
      // A routine without a condition resumes on every pass; one with a condition is polled once
      // per frame until it holds.
      if (promise.ready && !promise.ready()) continue;
      // The condition has been met. Left in place, it would be tested again after a later wait
      // that sets none.
      promise.ready = nullptr;
      h.resume();
      if (promise.error) {
        // Taking the error out of the promise means it is reported once.
        const auto error = std::exchange(promise.error, nullptr);
        try {
          std::rethrow_exception(error);
        } catch (const std::exception& e) {
          ReportError(c, "routine", e.what());
        }
      }
    }
    // Finished routines go only after the loop, since erasing inside it would shift the indices.
    std::erase_if(c->routines_, [](const Routine& r) { return r.done(); });
  }
}

void World::DestroyNow(SceneObject& o) {
  for (auto& c : o.components_) {
    // Also catches components added after the object was marked, which Destroy could not have
    // seen.
    c->destroyed_ = true;
    c->routines_.clear();
    if (c->enableNotified_) {
      NoteDisabled(*c);
      Guard(*c, "disable", [&c] { c->OnDisable(); });
    }
    // An object that was never activated has no created components, so it is freed without a
    // callback.
    if (c->created_) Guard(*c, "destroy", [&c] { c->OnDestroy(); });
  }
}

void World::DestroyMarked() {
  // Callbacks may mark more objects and components; keep going until nothing is left. Only
  // what has run its disable and destroy steps is freed in a pass: what those steps mark
  // waits for the next pass, wherever it sits in the scene.
  while (anyMarked_) {
    // Reset before the pass, so a mark made by a callback during it sets the flag again and brings
    // another pass.
    anyMarked_ = false;
    std::vector<SceneObject*> dead;
    std::vector<const Component*> finished;
    for (auto& o : objects_) {
      if (o->destroyed_) {
        dead.push_back(o.get());
        continue;
      }
      finished.clear();
      for (std::size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (!c->destroyed_) continue;
        // If the second component's OnDestroy marks the first, the loop is already past it. It is
        // missing from this list, so it survives the erase below and gets its own callbacks next
        // pass.
        finished.push_back(c);
        c->routines_.clear();
        if (c->enableNotified_) {
          NoteDisabled(*c);
          Guard(*c, "disable", [c] { c->OnDisable(); });
        }
        if (c->created_) Guard(*c, "destroy", [c] { c->OnDestroy(); });
      }
      if (finished.empty()) continue;
      // The lists must drop their raw pointers before the components are freed.
      steps_->ForgetDestroyed();
      std::erase_if(o->components_, [&](const std::unique_ptr<Component>& c) {
        return std::find(finished.begin(), finished.end(), c.get()) != finished.end();
      });
    }
    // All callbacks run before any dead object is unlinked or freed, so an OnDestroy can still
    // reach a parent or sibling that goes in the same pass.
    for (SceneObject* o : dead) DestroyNow(*o);
    for (SceneObject* o : dead)
      if (o->parent_ && !o->parent_->destroyed_) std::erase(o->parent_->children_, o);
    steps_->ForgetDestroyed();
    // Sorted by address for the binary search below. Callback order no longer matters here, as all
    // of them have run.
    std::sort(dead.begin(), dead.end());
    std::erase_if(objects_, [&](const std::unique_ptr<SceneObject>& o) {
      return std::binary_search(dead.begin(), dead.end(), o.get());
    });
  }
}

void World::RunFrame(float realSeconds) {
  ApplyPendingScene();
  time_.BeginFrame(realSeconds);
  if (backends_->input) backends_->input->Poll();
  RunFirstFrameSteps();
  RunPhysicsSteps();
  ForEachLiveComponent(steps_->frame,
                       [this](Component& c) { Guard(c, "frame", [&c] { c.OnFrame(); }); });
  RunRoutines();
  ForEachLiveComponent(steps_->endOfFrame, [this](Component& c) {
    Guard(c, "end of frame", [&c] { c.OnEndOfFrame(); });
  });
  // Comes last, so what the steps above marked with Destroy is freed only after they have all
  // finished.
  DestroyMarked();
}

}  // namespace hadal

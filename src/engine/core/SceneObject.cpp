/*
 * Keeps the object tree consistent: the links between parent and children, the active state
 * inherited down the tree, and the components each object owns. A change of activity or parent
 * first refreshes the cached state of the whole subtree, then asks the World to run enable or
 * disable callbacks if this object's effective state flipped. Staged objects only update their
 * state, and World::CommitStaged activates them later.
 */
#include "platform/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "platform/World.h"

namespace hadal {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) throw std::out_of_range("layer must be 0-31");
  layer_ = layer;
}

std::string SceneObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

bool SceneObject::persistent() const {
  return parent_ ? parent_->persistent() : persistent_;
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
  activeInHierarchy_ = parentActive && activeSelf_;
  for (SceneObject* c : children_) c->UpdateActiveInHierarchy(activeInHierarchy_);
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  world_->NoteShapeChange();
  const bool wasActive = activeInHierarchy_;
  activeSelf_ = active;
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
  // Under an inactive parent the effective state stays false whichever way activeSelf_ goes, so no
  // callback is due.
  if (staged_ || wasActive == activeInHierarchy_) return;
  if (activeInHierarchy_) {
    world_->Activate(*this);
  } else {
    world_->Deactivate(*this);
  }
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  world_->NoteShapeChange();
  // Walks up from the new parent: meeting this object there would close a loop, and path() and the
  // recursive updates would never end.
  for (SceneObject* p = parent; p; p = p->parent_)
    if (p == this) throw std::invalid_argument("an object cannot become its own descendant");
  // Read before relinking, because the world pose is worked out through the current parent.
  const Vec3 pos = transform_.position();
  const Quat rot = transform_.rotation();
  const Vec3 scale = transform_.lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  transform_.Moved();  // the world pose is now worked out from the new parent
  if (keepWorldPose) {
    transform_.setPosition(pos);
    transform_.setRotation(rot);
    const Vec3 ps = parent_ ? parent_->transform_.lossyScale() : Vec3{1, 1, 1};
    // A world scale of 6 under a parent scaled 2 gives a local 3. A parent axis of 0 has no
    // inverse, so the world value is kept as it is.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    transform_.setLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
  }
  const bool wasActive = activeInHierarchy_;
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
  if (!staged_ && wasActive != activeInHierarchy_) {
    if (activeInHierarchy_) {
      world_->Activate(*this);
    } else {
      world_->Deactivate(*this);
    }
  }
}

SceneObject* SceneObject::FindChild(std::string_view relativePath) const {
  const auto slash = relativePath.find('/');
  const std::string_view head = relativePath.substr(0, slash);
  for (SceneObject* c : children_) {
    if (c->destroyed_ || c->name_ != head) continue;
    if (slash == std::string_view::npos) return c;
    // Siblings may share a name: for "A/B", a first A without a B does not end the search, and the
    // next A is tried.
    if (SceneObject* found = c->FindChild(relativePath.substr(slash + 1))) return found;
  }
  return nullptr;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> c) {
  c->object_ = this;
  // Set before NoteAdded, which files the component in step lists sorted by this number.
  c->order_ = world_->nextOrder_++;
  Component& ref = *c;
  components_.push_back(std::move(c));
  world_->NoteShapeChange();
  world_->NoteAdded(ref);
  // Walks the whole subtree again, but components already created and enabled are skipped by their
  // flags, so in effect the new one is brought up.
  if (!staged_ && activeInHierarchy_) world_->Activate(*this);
  return ref;
}

}  // namespace hadal

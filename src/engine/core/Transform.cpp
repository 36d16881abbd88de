/*
 * Keeps each object's placement relative to its parent and derives the world placement from it on
 * demand. Local setters mark cached world values stale down the hierarchy, and readers refresh
 * them from the parent. World-space setters first convert into the parent's frame and then use the
 * local ones.
 */
#include "platform/Transform.h"

#include "platform/SceneObject.h"

namespace hadal {
namespace {

Quat Normalize(Quat q) {
  const float l = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  // A zero or NaN length fails the test and gives a default Quat, with no division by zero.
  return l > 0 ? Quat{q.x / l, q.y / l, q.z / l, q.w / l} : Quat{};
}

}  // namespace

Transform* Transform::parent() const {
  SceneObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::MarkSubtreeStale() {
  worldStale_ = true;
  ++worldChanges_;
  for (SceneObject* c : owner_->children()) c->transform().Moved();
}

void Transform::UpdateWorld() const {
  // The same arithmetic as working each value out through the chain every time, so the cached
  // values are the very floats that would have been read.
  if (const Transform* p = parent()) {
    // The parent's fields are read directly below, so they must be current first.
    p->EnsureWorld();
    // With an unrotated parent at x = 10 and scale 2, local x = 1 lands at 10 + 2 * 1 = 12.
    worldPosition_ = p->worldPosition_ + p->worldRotation_ * Scale(p->lossyScale_, localPosition_);
    worldRotation_ = p->worldRotation_ * localRotation_;
    lossyScale_ = Scale(p->lossyScale_, localScale_);
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    lossyScale_ = localScale_;
  }
  worldStale_ = false;
  worldEulerStale_ = true;
}

void Transform::setLocalRotation(Quat q) {
  localRotation_ = Normalize(q);
  localEulerStale_ = true;
  Moved();
}

Vec3 Transform::localEulerAngles() const {
  if (localEulerStale_) {
    localEuler_ = EulerFromQuat(localRotation_);
    localEulerStale_ = false;
  }
  return localEuler_;
}

Vec3 Transform::eulerAngles() const {
  EnsureWorld();
  if (worldEulerStale_) {
    worldEuler_ = EulerFromQuat(worldRotation_);
    worldEulerStale_ = false;
  }
  return worldEuler_;
}

void Transform::setPosition(Vec3 world) {
  const Transform* p = parent();
  setLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::setRotation(Quat world) {
  const Transform* p = parent();
  // World is parent * local, so the parent's inverse goes on the left.
  setLocalRotation(p ? Inverse(p->rotation()) * world : world);
}

void Transform::Rotate(Vec3 degrees) {
  setLocalRotation(localRotation_ * QuatFromEuler(degrees));
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return position() + rotation() * Scale(lossyScale(), local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Vec3 s = lossyScale();
  const Vec3 r = Inverse(rotation()) * (world - position());
  // An axis scaled to zero cannot be undone; it yields 0 instead of infinity.
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(r.x, s.x), div(r.y, s.y), div(r.z, s.z)};
}

}  // namespace hadal

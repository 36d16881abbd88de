// Position, rotation and scale of a scene object, local to its parent. World values are worked
// out through the parent chain when first asked for and kept until the object, or one above
// it, moves, turns, rescales or changes parent; Euler angles are kept the same way.
#pragma once

#include <cstdint>

#include "platform/Math.h"

namespace hadal {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}

  SceneObject& object() const { return *owner_; }
  Transform* parent() const;

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    Moved();
  }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    Moved();
  }
  // Degrees, composed about z, then x, then y; each reported in [0, 360).
  Vec3 localEulerAngles() const;
  void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(QuatFromEuler(degrees)); }

  Vec3 position() const {
    EnsureWorld();
    return worldPosition_;
  }
  void setPosition(Vec3 world);
  Quat rotation() const {
    EnsureWorld();
    return worldRotation_;
  }
  void setRotation(Quat world);
  Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 degrees) { setRotation(QuatFromEuler(degrees)); }

  Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
  Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
  Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }

  // Rotates by Euler angles (degrees) about the object's own axes.
  void Rotate(Vec3 degrees);
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return Inverse(rotation()) * world; }
  // The scale of the whole chain, multiplied component-wise (exact without rotated non-uniform
  // scale, which the game does not use).
  Vec3 lossyScale() const {
    EnsureWorld();
    return lossyScale_;
  }
  // A count that goes up whenever the world values may have changed: this transform moved,
  // turned or was rescaled, an object above it did, or it changed parent. Reading it brings
  // the world values up to date, so a system that keeps the count it read beside the pose it
  // read sees any later change as a new count (the physics service re-reads only those).
  std::uint64_t worldChanges() const {
    EnsureWorld();
    return worldChanges_;
  }

 private:
  friend class SceneObject;  // reparenting
  // The world values of this object and everything under it are out of date. A transform whose
  // world values are out of date has every descendant's out of date too (a child's are worked
  // out from its parent's), so the walk stops at the first one already marked.
  void Moved() {
    if (!worldStale_) MarkSubtreeStale();
  }
  void MarkSubtreeStale();
  void EnsureWorld() const {
    if (worldStale_) UpdateWorld();
  }
  void UpdateWorld() const;

  SceneObject* owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  mutable Vec3 worldPosition_{};
  mutable Quat worldRotation_{};
  mutable Vec3 lossyScale_{1, 1, 1};
  mutable Vec3 localEuler_{};
  mutable Vec3 worldEuler_{};
  std::uint64_t worldChanges_ = 0;
  mutable bool worldStale_ = true;
  mutable bool localEulerStale_ = true;
  mutable bool worldEulerStale_ = true;
};

}  // namespace hadal

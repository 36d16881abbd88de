// A physics body: makes the colliders on its object and below it one moving thing.
// - static: never moves by itself (colliders without any body are static too);
// - kinematic: moved only by writing its transform, which reaches the physics before every
//   step; it touches static colliders and reports it (the submarine is one);
// - dynamic: moved by the simulation (gravity, contacts, `velocity`), which writes its pose
//   back to the transform after every step. Its box, sphere and capsule colliders form its
//   shape; triangle meshes and heightfields on it stay kinematic.
#pragma once

#include "platform/SceneObject.h"

namespace hadal {

enum class BodyMotion { Static, Kinematic, Dynamic };

// Scene files write the motion as "static", "kinematic" or "dynamic".
template <>
struct Describe<BodyMotion> : TypeDesc {
  std::string name() const override { return "body motion"; }
  static constexpr const char* kNames[] = {"static", "kinematic", "dynamic"};
  Value get(const void* p) const override {
    return kNames[static_cast<int>(*static_cast<const BodyMotion*>(p))];
  }
  void set(void* p, const Value& v, FieldContext&) const override {
    if (v.isString())
      for (int i = 0; i < 3; ++i)
        if (v.asString() == kNames[i]) {
          *static_cast<BodyMotion*>(p) = static_cast<BodyMotion>(i);
          return;
        }
    throw FieldError("expected \"static\", \"kinematic\" or \"dynamic\"");
  }
};

class Body : public Component {
  HADAL_COMPONENT(Body)
 public:
  BodyMotion motion = BodyMotion::Dynamic;
  float mass = 1;
  bool useGravity = true;
  bool freezeRotation = false;
  float linearDamping = 0;
  float angularDamping = 0.05f;
  Vec3 velocity{};         // world units per second; read and written on dynamic bodies
  Vec3 angularVelocity{};  // radians per second about the world axes

  bool isKinematic() const { return motion == BodyMotion::Kinematic; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Declare(Declaration<Body>& d) {
    d.field("motion", &Body::motion)
        .field("mass", &Body::mass)
        .field("useGravity", &Body::useGravity)
        .field("freezeRotation", &Body::freezeRotation)
        .field("linearDamping", &Body::linearDamping)
        .field("angularDamping", &Body::angularDamping)
        .field("velocity", &Body::velocity)
        .field("angularVelocity", &Body::angularVelocity);
  }

 private:
  bool registered_ = false;
};

}  // namespace hadal

// A walking body's capsule: upright, `height` tall with both caps, `radius` wide, around
// `center`. Move(offset) moves it by the offset at once, sliding along solid colliders on
// layers its own layer collides with, climbing steps up to `stepOffset` high and slopes up to
// `slopeLimit` degrees, and keeping `skinWidth` of air between itself and what it touches.
// isGrounded tells whether it touched ground during its last move. The mover is a collider
// too: trigger volumes notice it, and rays can hit it.
#pragma once

#include "platform/Physics.h"
#include "platform/physics/Collider.h"

namespace hadal {

class CharacterMover : public Collider {
  HADAL_COMPONENT(CharacterMover)
 public:
  float radius = 0.5f;
  float height = 2;
  float skinWidth = 0.08f;
  float stepOffset = 0.3f;
  float slopeLimit = 45;

  ColliderKind kind() const override { return ColliderKind::Character; }

  // Without a physics service the offset is applied as it is. A mover that is switched off or
  // on an inactive object does not move.
  MoveFlags Move(Vec3 offset);
  bool isGrounded() const { return flags_.below; }
  MoveFlags collisionFlags() const { return flags_; }

  static void Declare(Declaration<CharacterMover>& d) {
    DeclareEnabled(d);
    d.field("center", &CharacterMover::center)
        .field("radius", &CharacterMover::radius)
        .field("height", &CharacterMover::height)
        .field("skinWidth", &CharacterMover::skinWidth)
        .field("stepOffset", &CharacterMover::stepOffset)
        .field("slopeLimit", &CharacterMover::slopeLimit)
        .property<bool>("isGrounded", [](const CharacterMover& m) { return m.isGrounded(); })
        .operation("Move", &CharacterMover::Move);
  }

 private:
  MoveFlags flags_;
};

}  // namespace hadal

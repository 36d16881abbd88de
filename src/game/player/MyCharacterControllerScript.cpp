/*
 * Builds the player's velocity in the physics step and spends it in the frame step; the two share
 * it through currentvelocity and verticalvelocity. A physics step reads ground contact first, then
 * applies input, friction and gravity, and lets the ceiling and obstacle checks cancel the result
 * last. Open panels act at two strengths: InputBlocked only stops steering, while the map or
 * briefing also halts the move itself.
 */
#include "game/player/MyCharacterControllerScript.h"

#include <cmath>

#include "game/common/FindByName.h"
#include "game/common/GameNames.h"
#include "platform/Physics.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(MyCharacterControllerScript);

void MyCharacterControllerScript::Declare(Declaration<MyCharacterControllerScript>& d) {
  using S = MyCharacterControllerScript;
  d.field("exitPrompt", &S::exitPrompt)
      .field("cont", &S::cont)
      .field("HeadBonkLayers", &S::HeadBonkLayers)
      .field("EnemyLayers", &S::EnemyLayers)
      .field("ExtraMovementHaltRadius", &S::ExtraMovementHaltRadius)
      .field("accelspeed", &S::accelspeed)
      .field("frictionamount", &S::frictionamount)
      .field("runmultiplier", &S::runmultiplier)
      .field("alwaysrun", &S::alwaysrun)
      .field("maxwalkspeed", &S::maxwalkspeed)
      .field("maxrunspeed", &S::maxrunspeed)
      .field("gravitymagnitude", &S::gravitymagnitude)
      .field("terminalvelocity", &S::terminalvelocity)
      .field("currentvelocity", &S::currentvelocity)
      .field("verticalvelocity", &S::verticalvelocity)
      .field("grounded", &S::grounded)
      .field("keypressed", &S::keypressed)
      .field("runningfactor", &S::runningfactor)
      .field("MovementDelay", &S::MovementDelay)
      .field("EventScript", &S::EventScript)
      .field("Note", &S::Note)
      .field("TScript", &S::TScript)
      .field("_mapCanvas", &S::_mapCanvas)
      .field("_briefingCanvas", &S::_briefingCanvas)
      .operation("AddVelocity", &S::AddVelocity);
}

namespace {

bool AtLeastOne(const Ref<UIGroup>& g) {
  return g && g->alpha >= 1;
}

}  // namespace

void MyCharacterControllerScript::OnCreate() {
  if (services().input) player = &services().input->GetPlayer(0);
}

void MyCharacterControllerScript::OnFirstFrame() {
  const World& w = world();
  TScript = FindComponentIncludingInactive<TerminalScript>(w, ObjectName::TerminalCanvas);
  Note = FindComponentIncludingInactive<NoteScript>(w, ObjectName::Note);
  cont = object().GetComponent<CharacterMover>();
  EventScript =
      FindComponentIncludingInactive<PlayerEventScript>(w, ObjectName::PlayerEventManager);
  _mapCanvas = FindComponentIncludingInactive<UIGroup>(w, ObjectName::MapCanvas);
  _briefingCanvas = FindComponentIncludingInactive<UIGroup>(w, ObjectName::BriefingCanvas);
}

Vec3 MyCharacterControllerScript::AddVelocity() const {
  return {currentvelocity.x, currentvelocity.y + verticalvelocity, currentvelocity.z};
}

bool MyCharacterControllerScript::MapOrBriefingOpen() const {
  return AtLeastOne(_mapCanvas) || AtLeastOne(_briefingCanvas);
}

// The note is left out because AddInput must still run to close it. Blocking does not clear the
// speed: friction brings the body to rest and gravity goes on.
bool MyCharacterControllerScript::InputBlocked() const {
  return (EventScript && EventScript->MyData.DoingFirstPause) || (TScript && TScript->CanType) ||
         (exitPrompt && exitPrompt->alpha == 1) || MapOrBriefingOpen();
}

// Acceleration, friction and gravity are per physics step, not scaled by time; the velocities
// they build are used per second when the frame step moves the body.
void MyCharacterControllerScript::OnPhysicsStep() {
  grounded = cont && cont->isGrounded();
  if (!InputBlocked()) AddInput();
  // For amounts of zero or more, dividing slows without reversing: 1 halves the velocity each
  // step, 0 keeps it.
  currentvelocity = currentvelocity / (1 + frictionamount);
  ApplyGravity();
  HeadBonk();
  ObstacleStop();
}

void MyCharacterControllerScript::AddInput() {
  runningfactor = alwaysrun ? runmultiplier : 1;
  const float x = player ? player->GetAxis(ActionName::MovementX) : 0;
  const float y = player ? player->GetAxis(ActionName::MovementY) : 0;
  keypressed = x != 0 || y != 0;
  // The body only turns about the vertical axis, so walking follows the view's heading.
  const Transform& t = transform();
  currentvelocity += (t.forward() * y + t.right() * x) * (accelspeed * runningfactor);
  // The cap is on the whole length, so walking diagonally is no faster.
  const float cap = runningfactor == 1 ? maxwalkspeed : maxrunspeed;
  // With the defaults, both axes at 1 and a standing start, the length is 1.41, so each component
  // is scaled from 1 to 0.71.
  const float length = currentvelocity.length();
  if (length > cap) currentvelocity = length > 1e-5f ? currentvelocity * (cap / length) : Vec3{};
  if (keypressed && Note) Note->ToggleNote(false);
}

void MyCharacterControllerScript::ApplyGravity() {
  if (grounded) {
    verticalvelocity = 0;
  } else {
    verticalvelocity -= gravitymagnitude;
  }
  // Either sign of terminalvelocity works. With the defaults the first airborne step gives -1, and
  // the second, -2, is cut back to -1.
  const float fastest = -std::fabs(terminalvelocity);
  if (verticalvelocity < fastest) verticalvelocity = fastest;
}

void MyCharacterControllerScript::HeadBonk() {
  IPhysics* physics = services().physics;
  if (!physics || !cont) return;
  // The sphere's own radius is subtracted so that its top ends at half the height plus the skin.
  // Height 2, radius 0.5 and skin 0.08 give a reach of 0.58 and a top at 1.08.
  const float reach = cont->height * 0.5f + cont->skinWidth - cont->radius;
  const auto hit = physics->SphereCast(transform().position(), cont->radius, transform().up(),
                                       reach, HeadBonkLayers);
  if (hit && verticalvelocity > 0) verticalvelocity = 0;
}

// Cast along the velocity after the input was added, so pushing away from an obstacle works.
void MyCharacterControllerScript::ObstacleStop() {
  IPhysics* physics = services().physics;
  if (!physics || !cont) return;
  const Vec3 direction = Normalized(currentvelocity);
  if (direction == Vec3{}) return;  // standing still: nothing to stop
  const auto hit = physics->Raycast(transform().position(), direction,
                                    cont->radius + ExtraMovementHaltRadius, EnemyLayers);
  // The whole horizontal velocity goes, so the body does not slide along the obstacle; falling is
  // untouched.
  if (hit) currentvelocity = {};
}

void MyCharacterControllerScript::OnFrame() {
  // A delay of 0.05 with frames of 0.02 holds the body for two frames; the third reaches zero and
  // already moves.
  MovementDelay -= world().time().deltaTime();
  if (MovementDelay < 0) MovementDelay = 0;
  if (MovementDelay > 0) {
    currentvelocity = {};  // held still, not even falling
    return;
  }
  // Without a Move the body hangs where it is, even in mid-air, while the physics step keeps
  // updating both velocities.
  if (MapOrBriefingOpen()) return;
  if (cont) cont->Move(AddVelocity() * world().time().deltaTime());
}

}  // namespace hadal

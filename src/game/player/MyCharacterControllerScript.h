// The player's body walking about the cabin, on "Player". The physics step turns the movement
// axes into a horizontal velocity (acceleration, a speed cap, then friction) and adds a simple
// gravity; the frame step moves the capsule mover by velocity x frame time. Input is ignored
// while a panel other than the note is open, and any walking input closes the note.
//
// With the default values and an axis held, each step gives (0.5 + 1) capped to 1 and then
// halved by friction: the body walks at 0.5 units per second.
#pragma once

#include "game/mission/TerminalScript.h"
#include "game/player/NoteScript.h"
#include "game/player/PlayerEventScript.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/LayerMask.h"
#include "platform/ui/UIGroup.h"

namespace hadal {

class MyCharacterControllerScript : public Component {
  HADAL_COMPONENT(MyCharacterControllerScript)
 public:
  Ref<UIGroup> exitPrompt;
  Ref<CharacterMover> cont;
  LayerMask HeadBonkLayers;  // ceilings that stop a rise
  LayerMask EnemyLayers;     // obstacles the body stops short of
  float ExtraMovementHaltRadius = 0;
  float accelspeed = 1;
  float frictionamount = 1;
  float runmultiplier = 2;
  bool alwaysrun = false;
  float maxwalkspeed = 1;
  float maxrunspeed = 1;
  float gravitymagnitude = 1;
  float terminalvelocity = 1;
  Vec3 currentvelocity{};
  float verticalvelocity = 0;
  bool grounded = false;
  bool keypressed = false;
  float runningfactor = 0;
  float MovementDelay = 0;  // seconds at the start during which the body may not move
  Ref<PlayerEventScript> EventScript;
  Ref<NoteScript> Note;
  Ref<TerminalScript> TScript;

  // The velocity the body moves with: walking plus falling.
  Vec3 AddVelocity() const;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

  static void Declare(Declaration<MyCharacterControllerScript>& d);

 private:
  bool InputBlocked() const;
  bool MapOrBriefingOpen() const;
  void AddInput();
  void ApplyGravity();
  void HeadBonk();
  void ObstacleStop();

  IInputPlayer* player = nullptr;
  Ref<UIGroup> _mapCanvas;
  Ref<UIGroup> _briefingCanvas;
};

}  // namespace hadal

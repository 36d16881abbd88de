// The player's view, on "PlayerCamera": every frame the look axes pitch this camera and turn
// the body (`mycont`) about the vertical axis. Other parts shake the view by setting
// RumbleAmount; the shake is a random walk of the held angles that fades at RumbleDecrease.
// The look settings (sensitivity, inverted look, field of view) come from "PERSIST".
//
// Angles are degrees. Pitch is positive when the view points down and stays within ±maxrot;
// yaw grows to the right and is never wrapped.
#pragma once

#include "game/core/PersistScript.h"
#include "game/player/PlayerEventScript.h"
#include "platform/AimableView.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/SceneObject.h"
#include "platform/render/Camera.h"

namespace hadal {

class InteractScript;

class MyMouseLook : public Component, public IAimableView {
  HADAL_COMPONENT(MyMouseLook)
 public:
  Ref<SceneObject> mycont;  // the body, which takes the yaw
  float sensitivity = 1;
  int inversion = -1;  // -1 normal, 1 inverted vertical look
  int maxrot = 90;
  Vec3 rotationstorage{};  // (pitch, yaw, 0) the view is held at
  bool lockcursor = true;
  // Shake amplitude in degrees per physics step; other parts start a shake by setting it.
  float RumbleAmount = 0;
  Vec3 RumbleVector{};  // this physics step's shake (x yaw, y pitch)
  float RumbleDecrease = 0;
  Ref<PlayerEventScript> EventScript;
  Ref<Camera> MyCam;
  Ref<PersistScript> Persist;
  Ref<InteractScript> Inter;

  void SetCursor(bool b, bool setMapCursorMode);
  void RotateBasedOnInput(bool ConsiderMouse);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

  // IAimableView: turns body and camera so that the camera's centre ray meets the point.
  void AimAt(Vec3 worldPoint) override;
  Vec3 viewOrigin() const override;
  Vec3 viewDirection() const override;

  static void Declare(Declaration<MyMouseLook>& d);

 private:
  bool PromptOpen() const;
  float Axis(const char* action) const;
  // Steps 6 and 7 of a rotation: yaw on the body, pitch on this camera.
  void ApplyAngles(float pitch, float yaw);
  void UpdatePointer();

  IInputPlayer* player = nullptr;
  bool _setMapCursorMode = false;
};

}  // namespace hadal

#include "game/player/MyMouseLook.h"

#include <cmath>
#include <numbers>

#include "game/common/ComfortShare.h"
#include "game/common/FindByName.h"
#include "game/common/GameNames.h"
#include "game/player/InteractScript.h"
#include "platform/Application.h"
#include "platform/Random.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(MyMouseLook);

void MyMouseLook::Declare(Declaration<MyMouseLook>& d) {
  d.field("mycont", &MyMouseLook::mycont)
      .field("sensitivity", &MyMouseLook::sensitivity)
      .field("inversion", &MyMouseLook::inversion)
      .field("maxrot", &MyMouseLook::maxrot)
      .field("rotationstorage", &MyMouseLook::rotationstorage)
      .field("lockcursor", &MyMouseLook::lockcursor)
      .field("RumbleAmount", &MyMouseLook::RumbleAmount)
      .field("RumbleVector", &MyMouseLook::RumbleVector)
      .field("RumbleDecrease", &MyMouseLook::RumbleDecrease)
      .field("EventScript", &MyMouseLook::EventScript)
      .field("MyCam", &MyMouseLook::MyCam)
      .field("Persist", &MyMouseLook::Persist)
      .field("Inter", &MyMouseLook::Inter)
      .field("_setMapCursorMode", &MyMouseLook::_setMapCursorMode)
      .operation("SetCursor", &MyMouseLook::SetCursor)
      .operation("RotateBasedOnInput", &MyMouseLook::RotateBasedOnInput);
}

void MyMouseLook::OnCreate() {
  if (services().input) player = &services().input->GetPlayer(0);
}

void MyMouseLook::OnFirstFrame() {
  EventScript =
      FindComponentIncludingInactive<PlayerEventScript>(world(), ObjectName::PlayerEventManager);
  Inter = object().GetComponent<InteractScript>();
  const Vec3 cam = transform().eulerAngles();
  // The pitch may be stored as 350 here; the first rotation step brings it to -10.
  rotationstorage = {cam.x, mycont ? mycont->transform().eulerAngles().y : cam.y, cam.z};
  MyCam = object().GetComponent<Camera>();
  Persist = FindComponentIncludingInactive<PersistScript>(world(), ObjectName::Persist);
  // A field of view of 0 or 1 means the settings were never filled in: keep the defaults.
  if (Persist && Persist->fov > 1) {
    sensitivity = Persist->sensitivity;
    inversion = Persist->invert ? 1 : -1;
    if (MyCam) MyCam->fieldOfView = static_cast<float>(Persist->fov);
  }
}

void MyMouseLook::SetCursor(bool b, bool setMapCursorMode) {
  lockcursor = b;
  _setMapCursorMode = setMapCursorMode;
}

bool MyMouseLook::PromptOpen() const {
  return Inter && Inter->ExitPrompt && Inter->ExitPrompt->alpha == 1;
}

float MyMouseLook::Axis(const char* action) const {
  return player ? player->GetAxis(action) : 0;
}

void MyMouseLook::RotateBasedOnInput(bool ConsiderMouse) {
  if (!lockcursor || PromptOpen() || (EventScript && EventScript->MyData.DoingFirstPause)) return;
  float dx = RumbleVector.x;
  float dy = RumbleVector.y;
  // Not scaled by frame time: a mouse delta is already a distance, and a stick turns by a
  // fixed amount per frame.
  if (ConsiderMouse) {
    dx += Axis(ActionName::LookX) * sensitivity / 5;
    dy += Axis(ActionName::LookY) * sensitivity / 5;
  }
  float p = rotationstorage.x + dy * static_cast<float>(inversion);
  if (p > 180) p -= 360;
  const float limit = static_cast<float>(maxrot);
  if (p > limit || p < -limit) p = p >= 0 ? limit : -limit;
  const float y = rotationstorage.y + dx;
  rotationstorage = {p, y, 0};
  ApplyAngles(p, y);
}

void MyMouseLook::ApplyAngles(float pitch, float yaw) {
  if (SceneObject* body = mycont.get()) {
    const Vec3 e = body->transform().localEulerAngles();
    body->transform().setLocalEulerAngles({e.x, yaw, e.z});
  }
  const Vec3 e = transform().localEulerAngles();
  transform().setLocalEulerAngles({pitch, e.y, e.z});
}

void MyMouseLook::UpdatePointer() {
  IApplication* app = services().app;
  if (!app) return;
  if (_setMapCursorMode) {
    app->SetPointerVisible(false);
    app->SetPointerLocked(false);
  } else if (PromptOpen()) {
    // The prompt's Yes and No are pressed with the pointer (or a finger), which a locked
    // pointer never gives to the UI.
    app->SetPointerVisible(true);
    app->SetPointerLocked(false);
  } else {
    app->SetPointerVisible(!lockcursor);
    app->SetPointerLocked(lockcursor);
  }
}

void MyMouseLook::OnFrame() {
  UpdatePointer();
  RotateBasedOnInput(true);
  RumbleAmount -= world().time().deltaTime() * RumbleDecrease;
  if (RumbleAmount < 0) RumbleAmount = 0;
}

// Each step adds an independent offset to the held angles, so the view wanders and does not
// come back to its earlier aim once the shake has faded.
void MyMouseLook::OnPhysicsStep() {
  Random* random = services().random;
  const float shake = RumbleAmount * ComfortShare(kComfortShakeShare);
  const float a = random ? random->Range(-shake, shake) : 0;
  const float b = random ? random->Range(-shake, shake) : 0;
  RumbleVector = {a, b, 0};
  RotateBasedOnInput(false);
  RumbleVector = {};
}

Vec3 MyMouseLook::viewOrigin() const {
  return transform().position();
}
Vec3 MyMouseLook::viewDirection() const {
  return transform().forward();
}

// Solved a few times over, since turning the body moves a camera that sits off its axis.
void MyMouseLook::AimAt(Vec3 worldPoint) {
  constexpr float kDeg = 180.0f / std::numbers::pi_v<float>;
  for (int pass = 0; pass < 4; ++pass) {
    const Vec3 d = worldPoint - transform().position();
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    if (flat < 1e-6f && std::fabs(d.y) < 1e-6f) return;
    const float worldYaw = std::atan2(d.x, d.z) * kDeg;
    const float limit = static_cast<float>(maxrot);
    const float pitch = Clamp(std::atan2(-d.y, flat) * kDeg, -limit, limit);
    // The body takes the yaw; the camera's own turn on the body stays as it is.
    const float cameraYawOnBody =
        mycont ? transform().eulerAngles().y - mycont->transform().eulerAngles().y : 0;
    float yaw = worldYaw - cameraYawOnBody;
    // Keep the held yaw unwrapped: the nearest turn to where the view was.
    yaw += 360.0f * std::round((rotationstorage.y - yaw) / 360.0f);
    rotationstorage = {pitch, yaw, 0};
    ApplyAngles(pitch, yaw);
  }
}

}  // namespace hadal

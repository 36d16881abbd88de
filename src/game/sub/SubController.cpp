/*
 * Moves the submarine and turns its state into what the cabin shows, sounds and feels. Steering
 * calls add to a velocity and a turn rate, which the frame step applies, decays and turns into
 * motor sound levels; the same step runs the countdowns for the creature's attack and for leaving
 * after death. The physics step reads the resulting transform, measures the distance to obstacles
 * and passes both to readouts, lamps and the eye. Death can come from a collision or from outside
 * calls, and both ways go through one gate that closes once the ending has begun. Most linked
 * objects are optional and are tested before use.
 */
#include "game/sub/SubController.h"

#include "game/common/ControllerRumble.h"
#include "game/common/FindByName.h"
#include "game/common/GameNames.h"
#include "game/common/NumberFormat.h"
#include "game/core/PersistScript.h"
#include "game/events/MonsterModelTriggerScript.h"
#include "game/player/MyMouseLook.h"
#include "game/sub/BlinkerScript.h"
#include "game/sub/LightControlScript.h"
#include "game/sub/MainComputerController.h"
#include "game/sub/SubSoundScript.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UIGroup.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(SubController);

namespace {

// Below this length a velocity or turn rate counts as none at all.
constexpr float kStillThreshold = 0.00001f;

// Shortens v by `amount` along its own direction, stopping at exactly zero.
Vec3 DecayTowardsZero(Vec3 v, float amount) {
  // The early return also keeps the division below away from a zero length. With length 2 and
  // amount 0.5 the result has length 1.5; with amount 3 the cut is limited to 2, so the result is
  // zero and never points backwards.
  const float length = v.length();
  if (length <= kStillThreshold) return {};
  const float cut = amount < length ? amount : length;
  return v / length * (length - cut);
}

// Keeps the direction and shortens only the length: (3, 0, 4) has length 5, so a cap of 2.5 gives
// (1.5, 0, 2). The threshold matters only when the cap itself is about zero, where dividing by a
// tiny length must be avoided.
Vec3 CapLength(Vec3 v, float maxLength) {
  const float length = v.length();
  if (length <= maxLength) return v;
  return length > kStillThreshold ? v / length * maxLength : Vec3{};
}

void Play(const Ref<AudioSource>& source) {
  if (source) source->Play();
}

void SetLevel(const Ref<SubSoundScript>& sound, float level) {
  if (sound) sound->CurrentIndex = level;
}

}  // namespace

void SubController::Declare(Declaration<SubController>& d) {
  // Private state is listed here too. `_player` is a raw pointer, so it is exposed as a number
  // instead: 0 when a player was found, -1 when not.
  d.field("loadingScreen", &SubController::loadingScreen)
      .field("MoveVector", &SubController::MoveVector)
      .field("RotateVector", &SubController::RotateVector)
      .field("AccelSpeed", &SubController::AccelSpeed)
      .field("RotateAccelSpeed", &SubController::RotateAccelSpeed)
      .field("MaxMoveSpeed", &SubController::MaxMoveSpeed)
      .field("MaxRotSpeed", &SubController::MaxRotSpeed)
      .field("xCoors", &SubController::xCoors)
      .field("yCoors", &SubController::yCoors)
      .field("Angle", &SubController::Angle)
      .field("DirectionDecay", &SubController::DirectionDecay)
      .field("RotationDecay", &SubController::RotationDecay)
      .field("Proximities", &SubController::Proximities)
      .field("ProxText", &SubController::ProxText)
      .field("ProxBlinkers", &SubController::ProxBlinkers)
      .field("Comp", &SubController::Comp)
      .field("MotorForwardSound", &SubController::MotorForwardSound)
      .field("MotorLeftSound", &SubController::MotorLeftSound)
      .field("MotorRightSound", &SubController::MotorRightSound)
      .field("WaterForwardSound", &SubController::WaterForwardSound)
      .field("WaterLeftSound", &SubController::WaterLeftSound)
      .field("WaterRightSound", &SubController::WaterRightSound)
      .field("DoingEye", &SubController::DoingEye)
      .field("RotateSoundDirection", &SubController::RotateSoundDirection)
      .field("EyeQuad", &SubController::EyeQuad)
      .field("FakeBlocker", &SubController::FakeBlocker)
      .field("MainComp", &SubController::MainComp)
      .field("MonsterImpact", &SubController::MonsterImpact)
      .field("MonsterAttack", &SubController::MonsterAttack)
      .field("MonsterAttackMusic", &SubController::MonsterAttackMusic)
      .field("ProximityMaxDistance", &SubController::ProximityMaxDistance)
      .field("ProximityLayers", &SubController::ProximityLayers)
      .field("MonsterAttackDelay", &SubController::MonsterAttackDelay)
      .field("DoAttack", &SubController::DoAttack)
      .field("LightCont", &SubController::LightCont)
      .field("Mouse", &SubController::Mouse)
      .field("Dead", &SubController::Dead)
      .field("SubDieSound", &SubController::SubDieSound)
      .field("DeadWaitTime", &SubController::DeadWaitTime)
      .field("DeadText", &SubController::DeadText)
      .field("FireDeathText", &SubController::FireDeathText)
      .field("FireDieSound", &SubController::FireDieSound)
      .field("LastCheckpointPosition", &SubController::LastCheckpointPosition)
      .property<int>("_player",
                     [](const SubController& s) { return s._player ? 0 : -1; })  // player id
      .field("_isLoadingMenuScene", &SubController::_isLoadingMenuScene)
      .property<int>("DEFAULT_MAP_CATEGORY_INDEX",
                     [](const SubController&) { return DEFAULT_MAP_CATEGORY_INDEX; })
      .field("MyData", &SubController::MyData)
      .operation("AddVelocity", &SubController::AddVelocity)
      .operation("CheckProximity", &SubController::CheckProximity)
      .operation("CheckEyeAngle", &SubController::CheckEyeAngle)
      .operation("SetMonsterAttack", &SubController::SetMonsterAttack)
      .operation("DoDeath", &SubController::DoDeath)
      .operation("DoDeathByFire", &SubController::DoDeathByFire)
      .operation("SaveData", &SubController::SaveData)
      .operation("LoadData", &SubController::LoadData);
}

void SubController::OnFirstFrame() {
  // Without an input service `_player` stays null, which is why Die tests it before use.
  if (IInput* input = services().input) _player = &input->GetPlayer(0);
  Proximities = {};
  // The lookups replace MainComp and Mouse only when the named object is active; otherwise the
  // references they already hold stay.
  if (SceneObject* computer = world().FindActive(ObjectName::MainComputer))
    MainComp = computer->GetComponent<MainComputerController>();
  if (SceneObject* camera = world().FindActive(ObjectName::PlayerCamera))
    Mouse = camera->GetComponent<MyMouseLook>();
}

void SubController::OnFrame() {
  const float dt = world().time().deltaTime();
  // The sounds come after the movement, so their levels follow the velocity left after this
  // frame's decay. Move does not look at Dead, so a dead sub drifts on until the scene changes.
  CountDownDeath(dt);
  Move(dt);
  UpdateMotorSounds();
  CountDownAttack(dt);
}

// The frame's movement uses the velocity from before this frame's decay.
void SubController::Move(float dt) {
  Transform& t = transform();
  t.setPosition(t.position() + MoveVector * dt);
  // Turns per second become degrees here: a rate of 0.05 over a frame of 0.02 s turns the sub by
  // 0.36 degrees.
  t.Rotate(RotateVector * (dt * 360.0f));
  // The decay is a loss of speed per second, so it does not depend on the frame rate: a
  // DirectionDecay of 0.5 takes 0.01 off the speed in a frame of 0.02 s.
  MoveVector = DecayTowardsZero(MoveVector, DirectionDecay * dt);
  RotateVector = DecayTowardsZero(RotateVector, RotationDecay * dt);
}

void SubController::UpdateMotorSounds() {
  // AddVelocity caps the speed, so this is a share from 0 to 1: speed 1.5 under a cap of 3 gives
  // 0.5. It uses the whole length, so sideways drift is heard as well. Both caps are divisors here
  // and must not be zero.
  const float forward = MoveVector.length() / MaxMoveSpeed;
  SetLevel(MotorForwardSound, forward);
  SetLevel(WaterForwardSound, forward);
  const float turn = RotateVector.length() / MaxRotSpeed;
  // Only one side sounds at a time, and a turn to starboard drives the left pair. The side is the
  // one set by the latest AddVelocity, so it holds while the turn dies away.
  const float left = RotateSoundDirection ? turn : 0.0f;
  const float right = RotateSoundDirection ? 0.0f : turn;
  SetLevel(MotorLeftSound, left);
  SetLevel(WaterLeftSound, left);
  SetLevel(MotorRightSound, right);
  SetLevel(WaterRightSound, right);
}

void SubController::AddVelocity(float v, Vec3 r) {
  const float dt = world().time().deltaTime();
  // Any steering puts the idle picture back on the monitor.
  if (Comp) Comp->SetCRTTexture(Comp->DefaultTex);
  // The cap applies to the sum, not to the new thrust. At full speed, thrust in another direction
  // therefore still bends the course, while the length is brought back to MaxMoveSpeed.
  MoveVector = CapLength(MoveVector + transform().forward() * (AccelSpeed * v * dt), MaxMoveSpeed);
  RotateVector = CapLength(RotateVector + r * (dt * RotateAccelSpeed), MaxRotSpeed);
  RotateSoundDirection = r.y >= 0;
}

void SubController::OnPhysicsStep() {
  UpdateNavigationReadouts();
  // Must run before the two sensor updates below, which read the distances it stores.
  CheckProximity();
  UpdateSensorReadouts();
  UpdateSensorLamps();
  UpdateEye();
}

void SubController::UpdateNavigationReadouts() {
  const Vec3 p = transform().position();
  if (xCoors) xCoors->text = FormatNumber(p.x, "000.00");
  if (yCoors) yCoors->text = FormatNumber(p.z, "000.00");  // the map's y is the world z
  if (Angle) Angle->text = FormatNumber(transform().localEulerAngles().y, "000.00");
}

void SubController::CheckProximity() {
  IPhysics* physics = services().physics;
  const Vec3 origin = transform().position();
  for (std::size_t i = 0; i < Proximities.size(); ++i) {
    // The full range stands for "nothing found", and the readouts and lamps test for less than
    // that. A dead sub, or one without physics, therefore reports all four directions as clear.
    Proximities[i] = ProximityMaxDistance;
    if (Dead || !physics) continue;
    if (auto hit =
            physics->Raycast(origin, kSensorDirections[i], ProximityMaxDistance, ProximityLayers))
      Proximities[i] = hit->distance;
  }
}

void SubController::UpdateSensorReadouts() {
  for (std::size_t i = 0; i < Proximities.size() && i < ProxText.size(); ++i) {
    if (!ProxText[i]) continue;
    // A hit at exactly the full range counts as no contact and shows the star.
    ProxText[i]->text =
        Proximities[i] < ProximityMaxDistance ? FormatNumber(Proximities[i], "00.0") : "*";
  }
}

// A lamp blinks with a full period of distance / range seconds; its first detection lights it
// and beeps at once, whatever its timer holds.
void SubController::UpdateSensorLamps() {
  // Stops at the shorter of the two lists, so a scene may fit fewer lamps than there are sensors.
  for (std::size_t i = 0; i < Proximities.size() && i < ProxBlinkers.size(); ++i) {
    BlinkerScript* lamp = ProxBlinkers[i].get();
    if (!lamp) continue;
    if (Proximities[i] < ProximityMaxDistance) {
      if (!lamp->DoingBlink) {
        lamp->DoingBlink = true;
        lamp->UpdateBlinkState(true);
      }
      lamp->DoingBlink = true;
      // MyDelay is half the period, the time between two changes of the lamp. An obstacle at 5
      // with a range of 20 gives 0.125 s, a full blink every 0.25 s, and the delay shrinks towards
      // zero as the obstacle nears.
      lamp->MyDelay = Proximities[i] / ProximityMaxDistance * 0.5f;
    } else {
      // Clearing the flag makes the next contact count as a first detection again.
      lamp->DoingBlink = false;
    }
  }
}

// The blocker follows DoingEye alone, while the eye also needs the right heading, so turning away
// hides the eye but leaves the blocker. SetActive is called only when the state changes.
void SubController::UpdateEye() {
  const bool blocker = DoingEye;
  const bool eye = DoingEye && CheckEyeAngle();
  if (FakeBlocker && FakeBlocker->activeSelf() != blocker) FakeBlocker->SetActive(blocker);
  if (EyeQuad && EyeQuad->activeSelf() != eye) EyeQuad->SetActive(eye);
}

bool SubController::CheckEyeAngle() {
  const float heading = transform().localEulerAngles().y;
  return heading > 0 && heading < 180;
}

// Plays the attack sound at once and leaves the impact to CountDownAttack, 2.3 seconds later. A
// call during the countdown starts the delay over.
void SubController::SetMonsterAttack() {
  DoAttack = true;
  MonsterAttackDelay = kAttackDelay;
  Play(MonsterAttack);
}

void SubController::CountDownAttack(float dt) {
  if (!DoAttack) return;
  MonsterAttackDelay -= dt;
  if (MonsterAttackDelay > 0) return;
  RunAttack();
  MonsterAttackDelay = 0;
  // Clearing the flag lets each countdown strike just once; another strike needs a new
  // SetMonsterAttack.
  DoAttack = false;
}

// The strike itself is light, picture, shaking and sound; it does not set Dead.
void SubController::RunAttack() {
  if (LightCont) LightCont->Activate();
  if (MainComp) MainComp->SetCRTTexture(MainComp->DefaultTex);
  if (Mouse) Mouse->RumbleAmount = kAttackRumble;
  ControllerRumble::Play(_player, ControllerRumble::kHullStrike);
  Play(MonsterImpact);
  Play(MonsterAttackMusic);
}

void SubController::OnCollision(const Collision& hit) {
  if (hit.layer == LayerName::Deadly) DoDeath();
}

// A second strike after death replays the sound but leaves the countdown running.
void SubController::DoDeath() {
  // Die also returns true for a sub that is already dead, which is what lets a second strike be
  // felt and heard. During the ending it returns false and nothing follows.
  if (!Die()) return;
  ControllerRumble::Play(_player, ControllerRumble::kHullStrike);
  Play(SubDieSound);
}

// Without words of its own for the fire the screen keeps the hull's; without a fire sound the
// death is silent but for the flames already roaring.
void SubController::DoDeathByFire() {
  // Die makes the same test, but the text is changed before that call and the sound is played
  // whatever it returns, so the ending has to be ruled out here first.
  if (MonsterModelTriggerScript::EndingUnderway(world())) return;
  if (DeadText && !FireDeathText.empty()) DeadText->text = FireDeathText;
  Die();
  Play(FireDieSound);
}

// Once the ending is under way the submarine no longer dies: the end screen follows the breach.
bool SubController::Die() {
  if (MonsterModelTriggerScript::EndingUnderway(world())) return false;
  Dead = true;
  if (auto* persist = FindComponentIncludingInactive<PersistScript>(world(), ObjectName::Persist))
    persist->DiedLastDive = true;
  // Turns off the player's controls in this input category, so they no longer steer the dead sub.
  if (_player) _player->SetCategoryEnabled(DEFAULT_MAP_CATEGORY_INDEX, false);
  // The screen is found only if its object is active, so it is revealed through its alpha and not
  // by activating it.
  if (SceneObject* screen = world().FindActive(ObjectName::DeadScreen))
    if (UIGroup* group = screen->GetComponent<UIGroup>()) group->alpha = 1;
  return true;
}

void SubController::CountDownDeath(float dt) {
  if (!Dead) return;
  DeadWaitTime -= dt;
  // DeadWaitTime keeps falling below zero, so this condition would hold on every later frame; the
  // flag stops a second routine from starting.
  if (DeadWaitTime <= 0 && !_isLoadingMenuScene) StartRoutine(ReturnToMenu());
}

// Shows the loading screen, waits (without a limit) for its fade-in to finish, then leaves for
// the menu without waiting for the load.
Routine SubController::ReturnToMenu() {
  // Set before the first wait, so the frames that pass during the fade see it.
  _isLoadingMenuScene = true;
  // Without a loading screen the routine goes straight to the menu. The loop only watches alpha
  // and does not raise it, and it tests the reference again on each pass because the screen may
  // vanish during a wait.
  if (UIGroup* screen = loadingScreen.get()) {
    screen->object().SetActive(true);
    while (loadingScreen && loadingScreen->alpha < 1) co_await NextFrame();
  }
  world().LoadSceneAsync(SceneName::Menu)->allowActivation = true;
}

// The record holds the last checkpoint's x and z, so a continued game starts there, at the
// sub's current height and heading.
std::any SubController::SaveData() {
  const Vec3 p = transform().position();
  // The checkpoint's own height is not used: a sub at (40, -5, 12) whose last checkpoint was at x
  // 30 and z 10 is saved at (30, -5, 10).
  MyData.MyPosX = LastCheckpointPosition.x;
  MyData.MyPosY = p.y;
  MyData.MyPosZ = LastCheckpointPosition.z;
  MyData.MyRotY = transform().localEulerAngles().y;
  return MyData;
}

// Pitch and roll come back as zero; the velocities are left alone (a freshly loaded scene has
// none).
void SubController::LoadData(const std::any& dataIn) {
  // The whole record is replaced first, then the transform is set from it.
  MyData = RecordCast<SubData>(dataIn);
  transform().setPosition({MyData.MyPosX, MyData.MyPosY, MyData.MyPosZ});
  transform().setLocalEulerAngles({0, MyData.MyRotY, 0});
}

}  // namespace hadal

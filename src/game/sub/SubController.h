// The submarine "FakeSub" in the outside world. The player never sees it move: its world x and z
// are the map coordinates and its yaw is the heading, and the cabin learns of them only through
// the instruments this component drives.
//
// Motion: a velocity in world axes and a turn rate in turns per second about the sub's own axes,
// both fed by the cabin's steering buttons (AddVelocity), capped, and decayed linearly to exactly
// zero. Velocity keeps its world direction when the sub turns, so the sub drifts after a turn and
// only new thrust follows the new heading.
//
// Danger: four world-fixed proximity sensors with readouts and blinking lamps, the creature's eye
// and its attack, hull strikes on the deadly layer, death and the return to the menu.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/core/ISaveObject.h"
#include "game/core/SaveRecords.h"
#include "platform/Physics.h"
#include "platform/SceneObject.h"
#include "platform/ui/TextElement.h"

namespace hadal {

class AudioSource;
class BlinkerScript;
class IInputPlayer;
class LightControlScript;
class MainComputerController;
class MyMouseLook;
class SubSoundScript;
class TextElement;
class UIGroup;

class SubController : public Component, public ISaveObject {
  HADAL_COMPONENT(SubController)
 public:
  using SubData = records::SubController::SubData;

  static constexpr int DEFAULT_MAP_CATEGORY_INDEX = 0;
  // The sensors' rays, fixed to the world: map up, right, down, left.
  static constexpr std::array<Vec3, 4> kSensorDirections{Vec3{0, 0, 1}, Vec3{1, 0, 0},
                                                         Vec3{0, 0, -1}, Vec3{-1, 0, 0}};
  static constexpr float kAttackDelay = 2.3f;
  static constexpr float kAttackRumble = 20;

  float AccelSpeed = 0;
  float RotateAccelSpeed = 0;
  float MaxMoveSpeed = 0;
  float MaxRotSpeed = 0;
  Ref<TextElement> xCoors;
  Ref<TextElement> yCoors;
  Ref<TextElement> Angle;
  float DirectionDecay = 0;
  float RotationDecay = 0;
  std::array<float, 4> Proximities{};
  std::vector<Ref<TextElement>> ProxText;
  std::vector<Ref<BlinkerScript>> ProxBlinkers;
  Ref<MainComputerController> Comp;
  Ref<SubSoundScript> MotorForwardSound;
  Ref<SubSoundScript> MotorLeftSound;
  Ref<SubSoundScript> MotorRightSound;
  Ref<SubSoundScript> WaterForwardSound;
  Ref<SubSoundScript> WaterLeftSound;
  Ref<SubSoundScript> WaterRightSound;
  bool DoingEye = false;
  bool RotateSoundDirection = false;
  Ref<SceneObject> EyeQuad;
  Ref<SceneObject> FakeBlocker;
  Ref<AudioSource> MonsterImpact;
  Ref<AudioSource> MonsterAttack;
  Ref<AudioSource> MonsterAttackMusic;
  float ProximityMaxDistance = 0;
  LayerMask ProximityLayers;
  Ref<LightControlScript> LightCont;
  bool Dead = false;
  Ref<AudioSource> SubDieSound;
  float DeadWaitTime = 0;
  // The death screen's words are the hull's unless the fire took the pilot: then they say so,
  // and the fire's own sound plays instead of the hull giving way.
  Ref<TextElement> DeadText;
  std::string FireDeathText;
  Ref<AudioSource> FireDieSound;
  Vec3 LastCheckpointPosition{};

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnCollision(const Collision& hit) override;

  // One frame of a held steering button: thrust along the heading and a turn vector.
  void AddVelocity(float v, Vec3 r);
  // The way the sub makes through the water, in world units a second (read by the DRIFT line).
  Vec3 velocity() const { return MoveVector; }
  // How fast the bow swings, in degrees a second, positive to starboard (read by the TURN line).
  float turnRate() const { return RotateVector.y * 360.0f; }
  void CheckProximity();
  // The eye shows, and a picture sets off the attack, only while the heading is strictly
  // between 0 and 180 degrees.
  bool CheckEyeAngle();
  void SetMonsterAttack();
  void DoDeath();
  void DoDeathByFire();

  std::any SaveData() override;
  void LoadData(const std::any& dataIn) override;
  std::string MyID() const override { return "Fake_Sub"; }

  static void Declare(Declaration<SubController>& d);

 private:
  void Move(float dt);
  void UpdateMotorSounds();
  void UpdateNavigationReadouts();
  void UpdateSensorReadouts();
  void UpdateSensorLamps();
  void UpdateEye();
  void CountDownDeath(float dt);
  void CountDownAttack(float dt);
  void RunAttack();
  // False, and nothing happens, once the ending is under way.
  bool Die();
  Routine ReturnToMenu();

  Ref<UIGroup> loadingScreen;
  Vec3 MoveVector{};
  Vec3 RotateVector{};
  Ref<MainComputerController> MainComp;
  float MonsterAttackDelay = 0;
  bool DoAttack = false;
  Ref<MyMouseLook> Mouse;
  IInputPlayer* _player = nullptr;
  bool _isLoadingMenuScene = false;
  SubData MyData;
};

}  // namespace hadal

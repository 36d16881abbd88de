// "MonsterModelTrigger": the ending. Once the node manager arms it (DoActivate), the blocker
// shows and the player's facing is watched; turning to face the creature's side (strictly
// between 240 and 300 degrees) starts a countdown that runs on even if the player looks away.
// When it ends the creature breaks in: breach, gasp, blood, a violent shake, and the gameplay
// controls go dead. FinalWaitTime later the final sequence silences the cabin and the music,
// hides the creature and raises the end screen. Nothing of it is saved.
// Once the last node's picture is in (CallToPort, from the node manager) and until the player
// turns, `Knock` (a sound on the creature's side) starts every `KnockEvery` seconds, the first
// `KnockEvery` / 3 seconds after the picture, so a player who does not know where to look is
// called to the port wall instead of left waiting in silence. Its caption, `KnockCaption`, says
// where the knock is from the player's own facing ("{where}": "ahead of you", "to your right",
// "behind you", "to your left"), as the sound itself would tell a player who hears it.
#pragma once

#include <string>

#include "platform/SceneObject.h"
#include "platform/audio/AudioMixer.h"

namespace hadal {

class AudioSource;
class IInputPlayer;
class MonsterModelScript;
class MyMouseLook;
class ParticleEmitter;
class UIGroup;

class MonsterModelTriggerScript : public Component {
  HADAL_COMPONENT(MonsterModelTriggerScript)
 public:
  static constexpr int DEFAULT_MAP_CATEGORY_INDEX = 0;  // gameplay
  static constexpr float kFacingFrom = 240, kFacingTo = 300;
  static constexpr float kBreachRumble = 7;
  static constexpr float kSilent = -80;  // decibels

  Ref<MonsterModelScript> ModelScript;
  bool DoActivate = false;  // armed by the node manager near the last node
  Ref<SceneObject> Player;  // whose facing is watched
  Ref<SceneObject> Blocker;
  float FinalWaitTime = 0;  // from the breach to the final sequence, counted down in place
  Ref<AudioSource> FinalMusic;
  Ref<UIGroup> FinalUI;
  AudioMixer Mixer;
  bool DoingFinalSequence = false;
  float AttackDelayTimer = 0;     // from the facing check to the breach, counted down in place
  bool DoingAttackDelay = false;  // the map, briefing and terminal stay shut while it runs
  Ref<AudioSource> BreachSound;
  Ref<AudioSource> MonsterGaspSound;
  Ref<ParticleEmitter> BloodExplode;
  Ref<ParticleEmitter> BloodSpray;
  Ref<AudioSource> Knock;
  float KnockEvery = 6;
  std::string KnockCaption = "[Something knocks on the port wall, {where}]";

  // The breach; it happens once.
  void Activate();
  void CallToPort();
  // Where the port wall lies for a player facing `yaw` degrees: "ahead of you" within 45
  // degrees of it, else "to your right", "behind you" or "to your left".
  static const char* PortWallFrom(float yaw);
  bool CallingToPort() const { return knocking_; }
  void ActivateFinalSequence();
  // From the breach on the player has no control and the end screen is certain to follow, so
  // nothing may hurt the player any more: a fire still burning or a last drift into a wall
  // would otherwise put the death screen in place of the ending.
  bool EndingUnderway() const { return CreatureActive() || DoingFinalSequence; }
  // The same for the scene's "MonsterModelTrigger"; false in a scene without one.
  static bool EndingUnderway(const World& world);

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

  static void Declare(Declaration<MonsterModelTriggerScript>& d);

 private:
  bool CreatureActive() const;
  bool FacingTheCreature() const;

  Ref<MyMouseLook> Mouse;  // on "PlayerCamera"
  IInputPlayer* _player = nullptr;
  bool knocking_ = false;
  float knockTimer_ = 0;  // seconds to the next knock
};

}  // namespace hadal

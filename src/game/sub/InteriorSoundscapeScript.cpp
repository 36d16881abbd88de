/*
 * Replays one sound after random silences. OnFrame counts time only while the source is quiet, and
 * PlaySound draws the next pause as it starts the sound.
 */
#include "game/sub/InteriorSoundscapeScript.h"

#include "platform/Random.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(InteriorSoundscapeScript);

void InteriorSoundscapeScript::Declare(Declaration<InteriorSoundscapeScript>& d) {
  d.field("MyTime", &InteriorSoundscapeScript::MyTime)
      .field("MyTimer", &InteriorSoundscapeScript::MyTimer)
      .field("MyGoal", &InteriorSoundscapeScript::MyGoal)
      .field("MyAud", &InteriorSoundscapeScript::MyAud);
}

void InteriorSoundscapeScript::OnFirstFrame() {
  MyAud = object().GetComponent<AudioSource>();
  // A pause is drawn before the first play too, so the scene doesn't open with the sound.
  SetGoal();
  MyTimer = 0;
}

void InteriorSoundscapeScript::OnFrame() {
  if (!MyAud || MyAud->isPlaying()) return;
  MyTimer += world().time().deltaTime();
  if (MyTimer >= MyGoal) PlaySound();
}

void InteriorSoundscapeScript::SetGoal() {
  Random* random = services().random;
  // Without a random source the longest pause is used.
  MyGoal = random ? random->Range(MyTime.x, MyTime.y) : MyTime.y;
}

void InteriorSoundscapeScript::PlaySound() {
  MyAud->Play();
  SetGoal();
  MyTimer = 0;
}

}  // namespace hadal

/*
 * Instantiates a sound object from a template and sets up its AudioSource from this component's
 * fields. Each physics step then moves that copy, while TriggerSound plays it and shows the
 * caption. The copy is not moved while it, SubCenter or FakeSub is missing.
 */
#include "game/sub/RemoteSoundScript.h"

#include "game/common/CaptionScript.h"
#include "game/common/GameNames.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(RemoteSoundScript);

void RemoteSoundScript::Declare(Declaration<RemoteSoundScript>& d) {
  d.field("MyAud", &RemoteSoundScript::MyAud)
      .field("SubCenter", &RemoteSoundScript::SubCenter)
      .field("FakeSub", &RemoteSoundScript::FakeSub)
      .field("MaxRange", &RemoteSoundScript::MaxRange)
      .field("MinRange", &RemoteSoundScript::MinRange)
      .field("MyClip", &RemoteSoundScript::MyClip)
      .field("MyVolume", &RemoteSoundScript::MyVolume)
      .field("AudioTemplate", &RemoteSoundScript::AudioTemplate)
      .field("Loop", &RemoteSoundScript::Loop)
      .field("Caption", &RemoteSoundScript::Caption)
      .field("CaptionSeconds", &RemoteSoundScript::CaptionSeconds)
      .operation("TriggerSound", &RemoteSoundScript::TriggerSound);
}

void RemoteSoundScript::OnFirstFrame() {
  SubCenter = world().FindActive(ObjectName::SubCenter);
  FakeSub = world().FindActive(ObjectName::FakeSub);
  MyAud = &world().Instantiate(AudioTemplate);
  AudioSource* source = CopySource();
  if (!source) return;
  source->volume = MyVolume;
  source->maxDistance = MaxRange;
  source->minDistance = MinRange;
  source->clip = MyClip;
  source->loop = Loop;
  // Playback starts last, when clip, volume and range are already set; a sound that does not loop
  // waits for TriggerSound.
  if (Loop) source->Play();
}

// The source's place in FakeSub's frame (position, rotation and scale), turned into the cabin's
// frame about "SubCenter" (its scale left out).
void RemoteSoundScript::OnPhysicsStep() {
  if (!MyAud || !SubCenter || !FakeSub) return;
  // With FakeSub unturned and unscaled at (10, 0, 0) and the source at (10, 0, 5), local is (0, 0,
  // 5); an unturned centre at (0, 1, 0) then puts the copy at (0, 1, 5).
  const Vec3 local = FakeSub->transform().InverseTransformPoint(transform().position());
  const Transform& centre = SubCenter->transform();
  MyAud->transform().setPosition(centre.position() + centre.rotation() * local);
}

void RemoteSoundScript::TriggerSound() {
  if (AudioSource* source = CopySource()) source->Play();
  ShowCaption(world(), Caption, CaptionSeconds);
}

// Looks the source up afresh on each call, inactive children included, and gives null if there is
// no copy, which both callers test for.
AudioSource* RemoteSoundScript::CopySource() const {
  return MyAud ? MyAud->GetComponentInChildrenIncludingInactive<AudioSource>() : nullptr;
}

}  // namespace hadal

/*
 * Hands the transform's position, forward and up to the audio service as the listener, and reads
 * or sets that service's volume; without a service nothing is sent and the volume reads as 1.
 */
#include "platform/audio/AudioListener.h"

#include "platform/Services.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(AudioListener);

void AudioListener::Report() {
  if (IAudio* a = services().audio) {
    const Transform& t = transform();
    a->SetListener(t.position(), t.forward(), t.up());
  }
}

float AudioListener::volume(const AudioListener& l) {
  const IAudio* a = l.services().audio;
  return a ? a->listenerVolume() : 1.0f;
}

void AudioListener::setVolume(AudioListener& l, float v) {
  if (IAudio* a = l.services().audio) a->SetListenerVolume(v);
}

}  // namespace hadal

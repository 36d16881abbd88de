#include "platform/audio/AudioSource.h"

#include "platform/Log.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(AudioSource);

AudioSource::~AudioSource() {
  Release();
}

void AudioSource::OnCreate() {
  audio_ = services().audio;
  CheckClip();
  ILog* log = services().log;
  if (audio_ && log && !group.empty() && !audio_->HasMixerGroup(group))
    log->Write(LogLevel::Error,
               object().path() + ": AudioSource.group: no mixer group \"" + group + "\"");
}

// A misspelt sound is an authoring error: say which object has it, once per name, when the
// source arrives or when code hands it the name.
void AudioSource::CheckClip() {
  ILog* log = services().log;
  if (!audio_ || !log || clip.empty() || clip.name == reportedClip_ || audio_->HasClip(clip.name))
    return;
  reportedClip_ = clip.name;
  log->Write(LogLevel::Error,
             object().path() + ": AudioSource.clip: no sound named \"" + clip.name + "\"");
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Release();
}

void AudioSource::Release() {
  // The service that made the source outlives every component (backends are never swapped
  // under a live one), so it is still there to free it.
  if (id_ && audio_) audio_->DestroySource(id_);
  id_ = 0;
}

// Settings() == sent_, without building the settings (and copying two names) to find out.
bool AudioSource::Unchanged() const {
  const SoundSettings& s = sent_;
  return clip.name == s.clip && group == s.group && Clamp01(volume) == s.volume &&
         Clamp(pitch, 0.01f, 3.0f) == s.pitch && loop == s.loop && spatial == s.spatial &&
         minDistance == s.minDistance && maxDistance == s.maxDistance &&
         transform().position() == s.position;
}

SoundSettings AudioSource::Settings() const {
  SoundSettings s;
  s.clip = clip.name;
  s.group = group;
  s.volume = Clamp01(volume);
  s.pitch = Clamp(pitch, 0.01f, 3.0f);
  s.loop = loop;
  s.spatial = spatial;
  s.minDistance = minDistance;
  s.maxDistance = maxDistance;
  s.position = transform().position();
  return s;
}

IAudio* AudioSource::Push() {
  if (!audio_) audio_ = services().audio;
  if (!audio_) return nullptr;
  if (id_ && Unchanged()) return audio_;  // most sources, most frames: nothing to send
  const SoundSettings now = Settings();
  if (now.clip != sent_.clip) CheckClip();
  if (!id_) {
    id_ = audio_->CreateSource();
    audio_->UpdateSource(id_, now);
  } else if (!(now == sent_)) {
    audio_->UpdateSource(id_, now);
  }
  sent_ = now;
  return audio_;
}

void AudioSource::Play() {
  if (IAudio* a = Push()) a->Play(id_);
}

void AudioSource::Stop() {
  if (audio_ && id_) audio_->Stop(id_);
}

bool AudioSource::isPlaying() const {
  return audio_ && id_ && audio_->IsPlaying(id_);
}

}  // namespace hadal

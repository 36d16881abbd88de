// A sound source on a scene object: plays its clip at the object's world position (or flat,
// when not spatial) through a mixer group. Fields are plain: game code writes volume and pitch
// every frame, and the source hands its settings to the audio service at the end of each frame
// (and at once when it plays). A disabled source stops; playOnAwake plays it each time it is
// enabled.
#pragma once

#include <string>

#include "platform/Audio.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioClip.h"

namespace hadal {

class AudioSource : public Component {
  HADAL_COMPONENT(AudioSource)
 public:
  AudioClip clip;
  std::string group;  // mixer group: "Environment", "Music"; "" for none
  float volume = 1;   // kept within 0..1
  float pitch = 1;    // kept within 0.01..3
  bool loop = false;
  bool playOnAwake = false;
  bool spatial = true;
  float minDistance = 1;    // full volume inside this distance
  float maxDistance = 500;  // silent from this distance on

  ~AudioSource() override;
  void Play();
  void Stop();
  bool isPlaying() const;
  // The source's id in the audio service; 0 until it first reaches it.
  IAudio::SourceId sourceId() const { return id_; }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnEndOfFrame() override { Push(); }
  void OnDestroy() override;

  static void Declare(Declaration<AudioSource>& d) {
    d.field("clip", &AudioSource::clip)
        .field("group", &AudioSource::group)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("spatial", &AudioSource::spatial)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .property<bool>("isPlaying", [](const AudioSource& s) { return s.isPlaying(); })
        .operation("Play", &AudioSource::Play)
        .operation("Stop", &AudioSource::Stop);
  }

 private:
  SoundSettings Settings() const;  // a field added here is compared in Unchanged() too
  bool Unchanged() const;
  // Hands changed settings to the service; returns it (nullptr without one).
  IAudio* Push();
  void Release();
  void CheckClip();

  IAudio* audio_ = nullptr;  // the service the source was made in
  IAudio::SourceId id_ = 0;
  SoundSettings sent_;
  std::string reportedClip_;
};

}  // namespace hadal

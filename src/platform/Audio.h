// The audio service: sources that play clips, the listener, the mixer and the master volume.
// Components reach it through AudioSource and AudioListener (platform/audio); a backend plays
// through OpenAL in the window and records everything, silently, in headless runs.
//
// Loudness of a source, as heard: volume x its mixer group's level (decibels turned into a
// linear factor, nested groups multiplied) x the listener volume x, for a 3D source, the
// roll-off: full inside the near distance, falling linearly to nothing at the far distance.
#pragma once

#include <string>
#include <string_view>

#include "platform/Math.h"

namespace hadal {

// Everything about a source but whether it plays.
struct SoundSettings {
  std::string clip;   // a recipe or WAV name; "" for none
  std::string group;  // the mixer group it plays through; "" for none
  float volume = 1;   // 0..1
  float pitch = 1;    // playback speed, 1 as recorded
  bool loop = false;
  bool spatial = true;  // 3D at `position`; otherwise heard flat, wherever the listener is
  float minDistance = 1;
  float maxDistance = 500;
  Vec3 position{};
  friend bool operator==(const SoundSettings&, const SoundSettings&) = default;
};

// How positional sound should reach the ears: as the device itself chooses (HRTF when it knows
// headphones are on), through HRTF (headphones: the direction of a sound is heard), or plainly
// panned (speakers).
enum class HrtfRequest { Auto, On, Off };

// A mixer with named exposed levels in decibels ("EnvironmentVolume", "MusicVolume").
class IAudioMixer {
 public:
  virtual ~IAudioMixer() = default;
  // False when the mixer exposes no level of that name. Levels are kept within -80..20 dB.
  virtual bool SetFloat(std::string_view level, float decibels) = 0;
  virtual bool GetFloat(std::string_view level, float& decibels) const = 0;
};

class IAudio {
 public:
  using SourceId = int;
  virtual ~IAudio() = default;

  virtual SourceId CreateSource() = 0;
  virtual void DestroySource(SourceId id) = 0;
  // Applies new settings; a new clip stops the source.
  virtual void UpdateSource(SourceId id, const SoundSettings& settings) = 0;
  // Plays from the start (a playing source restarts).
  virtual void Play(SourceId id) = 0;
  virtual void Stop(SourceId id) = 0;
  virtual bool IsPlaying(SourceId id) const = 0;

  virtual bool HasClip(std::string_view name) const = 0;
  virtual float ClipLength(std::string_view name) const = 0;  // seconds; 0 if unknown

  virtual void SetListener(Vec3 position, Vec3 forward, Vec3 up) = 0;
  // The master volume, 0..1.
  virtual void SetListenerVolume(float volume) = 0;
  virtual float listenerVolume() const = 0;

  // Asks the sound device for (or against) HRTF. The device may refuse, and it restarts its
  // mixing to change, so ask when the choice changes rather than every frame; asking what is
  // already asked does nothing.
  virtual void SetHrtf(HrtfRequest request) = 0;

  // Holds every sound still and silent while the player is away from a paused dive, or lets
  // them all go on from where they were. The master volume is left as it is.
  virtual void SetSuspended(bool suspended) = 0;
  virtual bool suspended() const = 0;

  // A mixer by its asset name, or nullptr.
  virtual IAudioMixer* GetMixer(std::string_view name) = 0;
  virtual bool HasMixerGroup(std::string_view group) const = 0;
};

}  // namespace hadal

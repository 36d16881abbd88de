// What every audio backend shares: the sounds, the mixers, the listener and the sources'
// settings, play counts and loudness rules. A backend adds how sound is made: OpenAL plays it,
// the null backend only keeps time.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Backends.h"
#include "engine/core/Diagnostics.h"

namespace hadal {

class ILog;

class AudioBackend : public IAudioBackend, public IAudioDiagnostics {
 public:
  // Loads the sounds of assetDir/audio and the mixers of assetDir/audio/mixers.
  AudioBackend(ILog* log, const std::string& assetDir);

  SourceId CreateSource() override;
  void DestroySource(SourceId id) override;
  void UpdateSource(SourceId id, const SoundSettings& settings) override;
  void Play(SourceId id) override;
  void Stop(SourceId id) override;

  bool HasClip(std::string_view name) const override { return library_.Has(name); }
  float ClipLength(std::string_view name) const override { return library_.Length(name); }

  void SetListener(Vec3 position, Vec3 forward, Vec3 up) override;
  void SetListenerVolume(float volume) override;
  float listenerVolume() const override { return listenerVolume_; }

  void SetHrtf(HrtfRequest request) override;
  // Without a device there is nothing to grant; OpenAL asks its device.
  Hrtf HrtfState() const override { return {hrtfAsked_, false, "no sound device", ""}; }

  void SetSuspended(bool suspended) override;
  bool suspended() const override { return suspended_; }

  IAudioMixer* GetMixer(std::string_view name) override;
  bool HasMixerGroup(std::string_view group) const override;

  // The mixer gain of a group (1 for none or an unknown one).
  float GroupGain(std::string_view group) const;
  // How loud a source is heard now: volume x group x listener volume x roll-off (3D only);
  // nothing while suspended.
  float HeardGain(SourceId id) const;
  int PlayCount(SourceId id) const override;
  Vec3 listenerPosition() const { return listenerPosition_; }
  SoundLibrary& library() { return library_; }

 protected:
  struct Source {
    SoundSettings settings;
    bool playing = false;  // as far as the bookkeeping knows
    int playCount = 0;
  };

  // Hooks for the sound itself. `Play` has already counted the start.
  virtual void OnCreate(SourceId) {}
  virtual void OnDestroy(SourceId) {}
  virtual void OnSettings(SourceId, const Source& now, const SoundSettings& before) {
    (void)now;
    (void)before;
  }
  // Returns whether the sound started.
  virtual bool OnPlay(SourceId id, Source& source) = 0;
  virtual void OnStop(SourceId) {}
  virtual void OnListener() {}
  virtual void OnHrtf() {}
  virtual void OnSuspended() {}
  HrtfRequest hrtfAsked() const { return hrtfAsked_; }
  // Sum of the mixers' versions: changes whenever any level does.
  int MixerVersion() const;

  const Source* Find(SourceId id) const;
  Source* Find(SourceId id);
  std::map<SourceId, Source>& sources() { return sources_; }
  const std::map<SourceId, Source>& sources() const { return sources_; }
  ILog* log() const { return log_; }
  Vec3 listenerForward() const { return listenerForward_; }
  Vec3 listenerUp() const { return listenerUp_; }

 private:
  ILog* log_;
  SoundLibrary library_;
  std::map<std::string, Mixer, std::less<>> mixers_;
  std::map<SourceId, Source> sources_;
  SourceId nextId_ = 1;
  Vec3 listenerPosition_{};
  Vec3 listenerForward_{0, 0, 1};
  Vec3 listenerUp_{0, 1, 0};
  float listenerVolume_ = 1;
  HrtfRequest hrtfAsked_ = HrtfRequest::Auto;  // what a device opens with
  bool suspended_ = false;
};

}  // namespace hadal

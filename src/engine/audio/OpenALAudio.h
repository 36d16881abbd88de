// The windowed game's audio: OpenAL Soft. The sounds are made on a worker thread while the game
// starts (SoundQueue) and handed to OpenAL as each is ready, between frames. A sound played
// before it is made goes to the front of the worker's queue and starts at the first update
// after it is ready (during start-up, a frame or two late), so the first frame never waits
// for sounds. Made on first use instead, a sound is made then and there and starts at once.
// Only OpenAL keeps the samples once it has them.
// Positions go to OpenAL with z mirrored, because the game's frame is left-handed (x right,
// y up, z forward) and OpenAL's is right-handed. Distances use OpenAL's clamped linear model,
// which is exactly the game's roll-off: full inside the near distance, silent from the far one.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AlHandles.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundQueue.h"

namespace hadal {

enum class SoundMaking {
  InBackground,  // the game: a worker makes every sound while the game starts
  OnFirstUse,    // each sound made when first played; what plays never depends on timing
};

class OpenALAudio : public AudioBackend {
 public:
  // Use MakeOpenALAudio, which falls back to silence without a device.
  OpenALAudio(ILog* log, const std::string& assetDir, AlcDevicePtr device, AlcContextPtr context,
              SoundMaking making);
  ~OpenALAudio() override;

  bool IsPlaying(SourceId id) const override;
  void Update(float realSeconds) override;

  // The name of the device in use.
  std::string deviceName() const;
  // Sounds OpenAL holds, and sounds not made yet.
  int soundsUploaded() const { return static_cast<int>(buffers_.size()); }
  int soundsWaiting() const;
  // Asks the device itself: what it grants can differ from what was asked.
  Hrtf HrtfState() const override;

 protected:
  void OnCreate(SourceId id) override;
  void OnDestroy(SourceId id) override;
  void OnSettings(SourceId id, const Source& now, const SoundSettings& before) override;
  bool OnPlay(SourceId id, Source& source) override;
  void OnStop(SourceId id) override;
  void OnListener() override;
  void OnHrtf() override;
  void OnSuspended() override;

 private:
  void UploadFiles();
  void Upload(const std::string& name, const Pcm16& pcm);
  void UploadFinished();
  void StartWaiting();
  ALuint ReadyBuffer(const std::string& clip) const;
  void ApplyGain(SourceId id, const Source& source);
  void ApplyPlacement(ALuint al, const SoundSettings& s);
  // The clip's buffer, made now if it is not there yet; 0 for an unknown clip.
  ALuint BufferOf(const std::string& clip);
  ALuint AlOf(SourceId id) const;

  // Declared in this order so that sources and buffers go before the context, and the context
  // before the device.
  AlcDevicePtr device_;
  AlcContextPtr context_;
  std::map<std::string, AlBuffer, std::less<>> buffers_;
  std::map<SourceId, AlSource> al_;
  std::unique_ptr<SoundQueue> queue_;  // before the buffers it fills go, its worker stops
  SoundMaking making_;
  std::map<SourceId, std::string> starting_;  // played before their clip was made
  int mixerVersion_ = 0;
  bool reportedFull_ = false;
  bool pausedDevice_ = false;  // suspended by pausing the device rather than by silence
};

// A sound device with its context started, or why there is none.
struct SoundDevice {
  AlcDevicePtr device;
  AlcContextPtr context;
  std::string failure;  // empty when both are there
};

// Opens the default sound device (or the named one) and starts its context. Any thread may:
// the windowed game does it on one of its own while the window opens, since starting a context
// takes a few milliseconds.
SoundDevice OpenSoundDevice(const char* deviceName = nullptr);

// The OpenAL backend on an opened device; without one it logs one line and returns the silent
// null backend, so the game runs on.
std::unique_ptr<IAudioBackend> MakeOpenALAudio(ILog* log, const std::string& assetDir,
                                               SoundDevice opened,
                                               SoundMaking making = SoundMaking::InBackground);
// The same on the default device (or the named one), opened here.
std::unique_ptr<IAudioBackend> MakeOpenALAudio(ILog* log, const std::string& assetDir,
                                               SoundMaking making = SoundMaking::InBackground,
                                               const char* deviceName = nullptr);

}  // namespace hadal

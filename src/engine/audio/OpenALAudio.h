// The windowed game's audio: OpenAL Soft, with every sound made and uploaded at load time.
// Positions go to OpenAL with z mirrored, because the game's frame is left-handed (x right,
// y up, z forward) and OpenAL's is right-handed. Distances use OpenAL's clamped linear model,
// which is exactly the game's roll-off: full inside the near distance, silent from the far one.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AlHandles.h"
#include "engine/audio/AudioBackend.h"

namespace hadal {

class OpenALAudio : public AudioBackend {
 public:
  // Use MakeOpenALAudio, which falls back to silence without a device.
  OpenALAudio(ILog* log, const std::string& assetDir, AlcDevicePtr device, AlcContextPtr context);
  ~OpenALAudio() override;

  bool IsPlaying(SourceId id) const override;
  void Update(float realSeconds) override;

  // The name of the device in use.
  std::string deviceName() const;

 protected:
  void OnCreate(SourceId id) override;
  void OnDestroy(SourceId id) override;
  void OnSettings(SourceId id, const Source& now, const SoundSettings& before) override;
  bool OnPlay(SourceId id, Source& source) override;
  void OnStop(SourceId id) override;
  void OnListener() override;

 private:
  void UploadAll();
  void ApplyGain(SourceId id, const Source& source);
  void ApplyPlacement(ALuint al, const SoundSettings& s);
  ALuint BufferOf(const std::string& clip) const;
  ALuint AlOf(SourceId id) const;

  // Declared in this order so that sources and buffers go before the context, and the context
  // before the device.
  AlcDevicePtr device_;
  AlcContextPtr context_;
  std::map<std::string, AlBuffer, std::less<>> buffers_;
  std::map<SourceId, AlSource> al_;
  int mixerVersion_ = 0;
  bool reportedFull_ = false;
};

// Opens the default sound device (or the named one) and returns the OpenAL backend; without a
// device it logs one line and returns the silent null backend, so the game runs on.
std::unique_ptr<IAudio> MakeOpenALAudio(ILog* log, const std::string& assetDir,
                                        const char* deviceName = nullptr);

}  // namespace hadal

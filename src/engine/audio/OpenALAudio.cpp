#include "engine/audio/OpenALAudio.h"

#if __has_include(<AL/efx.h>)
#include <AL/efx.h>
#endif
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif

#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/audio/NullAudio.h"
#include "platform/Log.h"

namespace hadal {

namespace {

// The game's frame is left-handed, OpenAL's right-handed: mirror z on the way in.
void ToAl(Vec3 v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

// Gains above 1 (a mixer level above 0 dB) must not be cut off by OpenAL's default ceiling.
constexpr ALfloat kMaxGain = 16;

}  // namespace

OpenALAudio::OpenALAudio(ILog* log, const std::string& assetDir, AlcDevicePtr device,
                         AlcContextPtr context, SoundMaking making)
    : AudioBackend(log, assetDir),
      device_(std::move(device)),
      context_(std::move(context)),
      making_(making) {
  alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
  UploadFiles();
  std::vector<SoundQueue::Job> jobs;
  for (const std::string& name : library().Names())
    if (const SoundRecipe* recipe = library().Recipe(name)) jobs.push_back({name, *recipe});
  queue_ = std::make_unique<SoundQueue>(std::move(jobs), making == SoundMaking::InBackground);
  OnListener();
  mixerVersion_ = MixerVersion();
}

OpenALAudio::~OpenALAudio() {
  queue_.reset();
  al_.clear();
}

int OpenALAudio::soundsWaiting() const {
  return queue_->waiting();
}

std::string OpenALAudio::deviceName() const {
  const ALCchar* name = alcGetString(device_.get(), ALC_DEVICE_SPECIFIER);
  return name ? name : "";
}

void OpenALAudio::UploadFiles() {
  // WAV files are read at load already: hand them over and keep no copy.
  for (const std::string& name : library().Names()) {
    if (library().Recipe(name)) continue;
    if (const Pcm* pcm = library().Samples(name)) Upload(name, ToPcm16(*pcm));
    library().ReleaseSamples(name);
  }
}

void OpenALAudio::Upload(const std::string& name, const Pcm16& pcm) {
  if (pcm.samples.empty()) return;
  AlBuffer buffer = AlBuffer::Make();
  if (!buffer.valid()) return;
  alBufferData(buffer.get(), AL_FORMAT_MONO16, pcm.samples.data(),
               static_cast<ALsizei>(pcm.samples.size() * sizeof(std::int16_t)), pcm.sampleRate);
  if (alGetError() == AL_NO_ERROR) buffers_.emplace(name, std::move(buffer));
}

void OpenALAudio::UploadFinished() {
  for (const SoundQueue::Made& made : queue_->TakeFinished()) Upload(made.name, made.pcm);
}

ALuint OpenALAudio::ReadyBuffer(const std::string& clip) const {
  auto it = buffers_.find(clip);
  return it == buffers_.end() ? 0 : it->second.get();
}

ALuint OpenALAudio::BufferOf(const std::string& clip) {
  if (const ALuint b = ReadyBuffer(clip)) return b;
  if (std::optional<Pcm16> pcm = queue_->Take(clip)) Upload(clip, *pcm);
  return ReadyBuffer(clip);
}

void OpenALAudio::StartWaiting() {
  for (auto it = starting_.begin(); it != starting_.end();) {
    const ALuint buffer = ReadyBuffer(it->second);
    const ALuint al = AlOf(it->first);
    if (!buffer && al && queue_->Hurry(it->second)) {
      ++it;
      continue;
    }
    if (buffer && al) {
      alSourcei(al, AL_BUFFER, static_cast<ALint>(buffer));
      alSourcePlay(al);
    }
    it = starting_.erase(it);
  }
}

ALuint OpenALAudio::AlOf(SourceId id) const {
  auto it = al_.find(id);
  return it == al_.end() ? 0 : it->second.get();
}

void OpenALAudio::OnCreate(SourceId id) {
  AlSource source = AlSource::Make();
  if (!source.valid()) {
    // The device has no more voices: this source stays silent, the game goes on.
    if (!reportedFull_ && log())
      log()->Write(LogLevel::Warning, "audio: out of OpenAL sources; further sources are silent");
    reportedFull_ = true;
    return;
  }
  alSourcef(source.get(), AL_MAX_GAIN, kMaxGain);
  alSourcef(source.get(), AL_ROLLOFF_FACTOR, 1);
  al_.emplace(id, std::move(source));
}

void OpenALAudio::OnDestroy(SourceId id) {
  starting_.erase(id);
  al_.erase(id);
}

void OpenALAudio::ApplyPlacement(ALuint al, const SoundSettings& s) {
  ALfloat p[3] = {0, 0, 0};
  if (s.spatial) ToAl(s.position, p);
  alSourcei(al, AL_SOURCE_RELATIVE, s.spatial ? AL_FALSE : AL_TRUE);
  alSourcefv(al, AL_POSITION, p);
  alSourcef(al, AL_ROLLOFF_FACTOR, s.spatial ? 1.0f : 0.0f);
  const float near = std::max(0.0f, s.minDistance);
  alSourcef(al, AL_REFERENCE_DISTANCE, near);
  // OpenAL divides by (far - near): keep them apart.
  alSourcef(al, AL_MAX_DISTANCE, std::max(s.maxDistance, near + 1e-3f));
}

void OpenALAudio::ApplyGain(SourceId id, const Source& source) {
  if (const ALuint al = AlOf(id))
    alSourcef(al, AL_GAIN, source.settings.volume * GroupGain(source.settings.group));
}

void OpenALAudio::OnSettings(SourceId id, const Source& now, const SoundSettings& before) {
  const ALuint al = AlOf(id);
  if (!al) return;
  const SoundSettings& s = now.settings;
  if (s.clip != before.clip) {
    starting_.erase(id);
    alSourceStop(al);
    // A clip not made yet is bound when it first plays.
    auto it = buffers_.find(s.clip);
    alSourcei(al, AL_BUFFER, static_cast<ALint>(it == buffers_.end() ? 0 : it->second.get()));
  }
  ApplyGain(id, now);
  alSourcef(al, AL_PITCH, std::max(s.pitch, 0.01f));
  alSourcei(al, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
  ApplyPlacement(al, s);
}

bool OpenALAudio::OnPlay(SourceId id, Source& source) {
  const ALuint al = AlOf(id);
  if (!al) return false;
  const std::string& clip = source.settings.clip;
  if (!ReadyBuffer(clip) && making_ == SoundMaking::InBackground && queue_->Hurry(clip)) {
    alSourceStop(al);
    starting_[id] = clip;  // starts at the update after the worker has made it
    return true;
  }
  starting_.erase(id);
  const ALuint buffer = BufferOf(clip);
  if (!buffer) return false;
  ALint bound = 0;
  alGetSourcei(al, AL_BUFFER, &bound);
  if (static_cast<ALuint>(bound) != buffer) alSourcei(al, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcePlay(al);  // from the start, also when it was playing
  return true;
}

void OpenALAudio::OnStop(SourceId id) {
  starting_.erase(id);
  if (const ALuint al = AlOf(id)) alSourceStop(al);
}

bool OpenALAudio::IsPlaying(SourceId id) const {
  if (starting_.count(id)) return true;  // as good as playing: it starts in a frame or two
  const ALuint al = AlOf(id);
  if (!al) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(al, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void OpenALAudio::OnListener() {
  ALfloat p[3];
  ToAl(listenerPosition(), p);
  ALfloat f[3], u[3];
  ToAl(listenerForward(), f);
  ToAl(listenerUp(), u);
  const ALfloat orientation[6] = {f[0], f[1], f[2], u[0], u[1], u[2]};
  alListenerfv(AL_POSITION, p);
  alListenerfv(AL_ORIENTATION, orientation);
  alListenerf(AL_GAIN, suspended() && !pausedDevice_ ? 0.0f : listenerVolume());
}

// A paused device holds every source where it is, as the browser's suspended page does; where
// the device cannot pause, the listener is only silenced.
void OpenALAudio::OnSuspended() {
#ifdef ALC_SOFT_pause_device
  ALCdevice* device = device_.get();
  if (alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) {
    const auto pauseDevice =
        reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device, "alcDevicePauseSOFT"));
    const auto resumeDevice =
        reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(device, "alcDeviceResumeSOFT"));
    if (pauseDevice && resumeDevice) {
      if (suspended()) {
        pauseDevice(device);
        pausedDevice_ = true;
      } else {
        resumeDevice(device);
        pausedDevice_ = false;
      }
    }
  }
#endif
  OnListener();
}

// ALC_SOFT_HRTF: the device restarts its mixer with the new choice and keeps every source
// and buffer, so a sound playing through the change carries on. The browser's OpenAL has no
// such extension; there the request is only remembered.
void OpenALAudio::OnHrtf() {
#ifdef ALC_HRTF_SOFT
  ALCdevice* device = device_.get();
  if (!alcIsExtensionPresent(device, "ALC_SOFT_HRTF")) return;
  const auto resetDevice =
      reinterpret_cast<LPALCRESETDEVICESOFT>(alcGetProcAddress(device, "alcResetDeviceSOFT"));
  if (!resetDevice) return;
  const ALCint want = hrtfAsked() == HrtfRequest::On    ? ALC_TRUE
                      : hrtfAsked() == HrtfRequest::Off ? ALC_FALSE
                                                        : ALC_DONT_CARE_SOFT;
  // The same dry mix the context was made with (no effect sends), plus the HRTF choice.
  const ALCint attributes[] = {ALC_HRTF_SOFT, want, ALC_MAX_AUXILIARY_SENDS, 0, 0};
  if (!resetDevice(device, attributes) && log())
    log()->Write(LogLevel::Warning, "audio: the sound device would not restart for HRTF");
#endif
}

IAudioDiagnostics::Hrtf OpenALAudio::HrtfState() const {
  Hrtf h{hrtfAsked(), false, "not supported", ""};
#ifdef ALC_HRTF_SOFT
  ALCdevice* device = device_.get();
  if (!alcIsExtensionPresent(device, "ALC_SOFT_HRTF")) return h;
  ALCint granted = ALC_FALSE, status = ALC_HRTF_DISABLED_SOFT;
  alcGetIntegerv(device, ALC_HRTF_SOFT, 1, &granted);
  alcGetIntegerv(device, ALC_HRTF_STATUS_SOFT, 1, &status);
  h.granted = granted == ALC_TRUE;
  switch (status) {
    case ALC_HRTF_ENABLED_SOFT:
      h.status = "enabled";
      break;
    case ALC_HRTF_DENIED_SOFT:
      h.status = "denied";
      break;
    case ALC_HRTF_REQUIRED_SOFT:
      h.status = "required";
      break;
    case ALC_HRTF_HEADPHONES_DETECTED_SOFT:
      h.status = "headphones detected";
      break;
    case ALC_HRTF_UNSUPPORTED_FORMAT_SOFT:
      h.status = "unsupported format";
      break;
    default:
      h.status = "disabled";
      break;
  }
  if (h.granted)
    if (const ALCchar* name = alcGetString(device, ALC_HRTF_SPECIFIER_SOFT)) h.name = name;
#endif
  return h;
}

void OpenALAudio::Update(float) {
  UploadFinished();
  StartWaiting();
  // OpenAL plays on its own; only mixer changes need passing on to every source.
  const int version = MixerVersion();
  if (version == mixerVersion_) return;
  mixerVersion_ = version;
  for (const auto& [id, source] : sources()) ApplyGain(id, source);
}

SoundDevice OpenSoundDevice(const char* deviceName) {
  SoundDevice d;
  d.device.reset(alcOpenDevice(deviceName));
  if (!d.device) {
    d.failure = "no sound device could be opened";
    return d;
  }
  // The game mixes dry: no effect sends on any voice, and each of the device's voices would
  // carry room for them. The breach, its gasp and the creature's groan sound at once at full
  // strength and sum past full scale; the output limiter holds the mix under it on every device
  // (OpenAL Soft leaves it off for float output unless asked), so the loudest moment stays the
  // loudest without a clipped edge.
#if defined(ALC_MAX_AUXILIARY_SENDS) && defined(ALC_OUTPUT_LIMITER_SOFT)
  const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
#elif defined(ALC_MAX_AUXILIARY_SENDS)
  const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
#else
  const ALCint attributes[] = {0};  // the browser's OpenAL has no effect sends to turn off
#endif
  d.context.reset(alcCreateContext(d.device.get(), attributes));
  if (!d.context || !alcMakeContextCurrent(d.context.get())) {
    d.context.reset();
    d.failure = "the sound device would not start";
  }
  return d;
}

std::unique_ptr<IAudioBackend> MakeOpenALAudio(ILog* log, const std::string& assetDir,
                                               SoundDevice opened, SoundMaking making) {
  // The current context is the process's, not a thread's: made current where it opened, it is
  // current here too.
  if (opened.failure.empty() && opened.context && opened.device)
    return std::make_unique<OpenALAudio>(log, assetDir, std::move(opened.device),
                                         std::move(opened.context), making);
  if (log)
    log->Write(LogLevel::Warning,
               "audio: " + (opened.failure.empty() ? "no sound device" : opened.failure) +
                   "; the game runs without sound");
  return std::make_unique<NullAudio>(log, assetDir);
}

std::unique_ptr<IAudioBackend> MakeOpenALAudio(ILog* log, const std::string& assetDir,
                                               SoundMaking making, const char* deviceName) {
  return MakeOpenALAudio(log, assetDir, OpenSoundDevice(deviceName), making);
}

}  // namespace hadal

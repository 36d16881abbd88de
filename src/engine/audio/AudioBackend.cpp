/*
 * Keeps the record of sounds, mixers, listener and sources, and leaves the making of sound to
 * virtual hooks. Public calls change the shared state first and then call the matching hook, so a
 * hook sees the new values; destroying a source is the exception, where the hook runs while the
 * entry still exists. Calls with an unknown source id do nothing, or return 0.
 */
#include "engine/audio/AudioBackend.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/Attenuation.h"
#include "engine/core/FileText.h"
#include "platform/Log.h"

namespace hadal {

namespace fs = std::filesystem;

namespace {

// Keys each mixer by its file name without the extension, so music.json becomes "music". A
// directory that cannot be opened gives an empty map, and a file that fails with a runtime_error
// is logged and skipped, so the others still load.
std::map<std::string, Mixer, std::less<>> LoadMixers(const std::string& dir, ILog* log) {
  std::map<std::string, Mixer, std::less<>> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    if (e.path().extension() != ".json") continue;
    try {
      out.emplace(e.path().stem().string(), Mixer::Parse(ReadDataFile(e.path().string())));
    } catch (const std::runtime_error& err) {
      if (log) log->Write(LogLevel::Error, "mixer " + e.path().string() + ": " + err.what());
    }
  }
  return out;
}

}  // namespace

AudioBackend::AudioBackend(ILog* log, const std::string& assetDir)
    : log_(log),
      library_(SoundLibrary::Load(assetDir + "/audio", log)),
      mixers_(LoadMixers(assetDir + "/audio/mixers", log)) {}

IAudio::SourceId AudioBackend::CreateSource() {
  const SourceId id = nextId_++;
  // Inserts a default entry before the hook, so OnCreate can already find the source.
  sources_[id];
  OnCreate(id);
  return id;
}

void AudioBackend::DestroySource(SourceId id) {
  if (!sources_.count(id)) return;
  OnDestroy(id);
  sources_.erase(id);
}

void AudioBackend::UpdateSource(SourceId id, const SoundSettings& settings) {
  Source* s = Find(id);
  if (!s) return;
  // Copied before the overwrite, so that OnSettings can compare old and new. OnStop is not called
  // when the clip changes; the hook learns of it from this copy.
  const SoundSettings before = s->settings;
  s->settings = settings;
  if (settings.clip != before.clip) s->playing = false;  // a new clip stops the old one
  OnSettings(id, *s, before);
}

void AudioBackend::Play(SourceId id) {
  Source* s = Find(id);
  if (!s) return;
  ++s->playCount;
  // Without a clip, or with one that does not exist (the source said so when it was made), the
  // start is counted and nothing sounds.
  if (!library_.Has(s->settings.clip)) {
    s->playing = false;
    return;
  }
  // The backend may fail to start the sound; the start stays counted, but the source is not marked
  // as playing.
  s->playing = OnPlay(id, *s);
}

int AudioBackend::PlayCount(SourceId id) const {
  const Source* s = Find(id);
  return s ? s->playCount : 0;
}

void AudioBackend::Stop(SourceId id) {
  Source* s = Find(id);
  if (!s) return;
  s->playing = false;
  OnStop(id);
}

void AudioBackend::SetListener(Vec3 position, Vec3 forward, Vec3 up) {
  listenerPosition_ = position;
  listenerForward_ = forward;
  listenerUp_ = up;
  OnListener();
}

void AudioBackend::SetListenerVolume(float volume) {
  listenerVolume_ = Clamp01(volume);
  OnListener();
}

// The pointer leads into mixers_, which is filled only in the constructor, so it stays valid as
// long as this backend does.
IAudioMixer* AudioBackend::GetMixer(std::string_view name) {
  auto it = mixers_.find(name);
  return it == mixers_.end() ? nullptr : &it->second;
}

bool AudioBackend::HasMixerGroup(std::string_view group) const {
  for (const auto& [name, m] : mixers_)
    if (m.HasGroup(group)) return true;
  return false;
}

float AudioBackend::GroupGain(std::string_view group) const {
  if (group.empty()) return 1;
  // When two mixers hold the same group, the first in name order decides.
  for (const auto& [name, m] : mixers_)
    if (m.HasGroup(group)) return m.GroupGain(group);
  return 1;
}

int AudioBackend::MixerVersion() const {
  int v = 0;
  // Versions 2 and 3 give 5; when one mixer moves up a version the sum becomes 6, so a caller can
  // compare a single number.
  for (const auto& [name, m] : mixers_) v += m.version();
  return v;
}

float AudioBackend::HeardGain(SourceId id) const {
  const Source* s = Find(id);
  if (!s) return 0;
  const SoundSettings& st = s->settings;
  if (suspended_) return 0;
  // Volume 0.8, group gain 0.5 and listener volume 1 give 0.4. For a spatial source 6 away, with
  // distances 2 and 10, the roll-off is 1 - 4 / 8 = 0.5, so 0.2 is heard.
  float gain = st.volume * GroupGain(st.group) * listenerVolume_;
  if (st.spatial)
    gain *= LinearRolloff(Distance(st.position, listenerPosition_), st.minDistance, st.maxDistance);
  return gain;
}

const AudioBackend::Source* AudioBackend::Find(SourceId id) const {
  auto it = sources_.find(id);
  return it == sources_.end() ? nullptr : &it->second;
}

// The pointer is good until that source is destroyed; adding other sources does not move map
// entries.
AudioBackend::Source* AudioBackend::Find(SourceId id) {
  auto it = sources_.find(id);
  return it == sources_.end() ? nullptr : &it->second;
}

void AudioBackend::SetSuspended(bool suspended) {
  // Repeating the current state returns early, so OnSuspended runs only on a real change.
  if (suspended == suspended_) return;
  suspended_ = suspended;
  OnSuspended();
}

void AudioBackend::SetHrtf(HrtfRequest request) {
  // The stored request starts as Auto, so asking for Auto first does not reach the hook.
  if (request == hrtfAsked_) return;
  hrtfAsked_ = request;
  OnHrtf();
}

}  // namespace hadal

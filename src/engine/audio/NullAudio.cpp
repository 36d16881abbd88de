/*
 * Stands in for a sound device by bookkeeping alone. Starting a sound records it and rewinds its
 * playhead, and Update then moves the playheads and clears the playing flag that IsPlaying and
 * Record read back. Without calls to Update, no clip reaches its end.
 */
#include "engine/audio/NullAudio.h"

#include <cmath>

namespace hadal {

bool NullAudio::OnPlay(SourceId id, Source& source) {
  const SoundSettings& s = source.settings;
  plays_.push_back({id, s.clip, s.group, s.volume, s.pitch, s.spatial, s.position, HeardGain(id),
                    source.playCount, time_});
  if (plays_.size() > kMaxPlayRecords) plays_.pop_front();
  ++playsOf_[s.clip];
  playheads_[id] = 0;
  // A clip of no length returns false, though its start has been recorded and counted by now.
  return ClipLength(s.clip) > 0;
}

void NullAudio::OnSettings(SourceId id, const Source& now, const SoundSettings& before) {
  if (now.settings.clip != before.clip) playheads_[id] = 0;
}

bool NullAudio::IsPlaying(SourceId id) const {
  const Source* s = Find(id);
  return s && s->playing;
}

void NullAudio::Update(float realSeconds) {
  time_ += realSeconds;
  if (suspended()) return;  // every sound held where it is
  for (auto& [id, s] : sources()) {
    if (!s.playing) continue;
    const float length = ClipLength(s.settings.clip);
    float& head = playheads_[id];
    // Pitch scales the speed: at pitch 2, half a second moves the head one second.
    head += realSeconds * s.settings.pitch;
    if (head < length) continue;
    // Keeps the overshoot: a head at 2.5 in a 2-second loop goes to 0.5. Zero length must not
    // reach fmod, which would give NaN.
    if (s.settings.loop && length > 0) {
      head = std::fmod(head, length);
    } else {
      s.playing = false;
      head = 0;
    }
  }
}

int NullAudio::PlaysOf(std::string_view clip) const {
  auto it = playsOf_.find(clip);
  return it == playsOf_.end() ? 0 : it->second;
}

std::optional<SourceRecord> NullAudio::Record(SourceId id) const {
  const Source* s = Find(id);
  if (!s) return std::nullopt;
  auto head = playheads_.find(id);
  // A source with no playhead entry yet reads as 0.
  return SourceRecord{s->settings, s->playing, s->playCount,
                      head == playheads_.end() ? 0.0f : head->second, HeardGain(id)};
}

std::vector<IAudio::SourceId> NullAudio::SourceIds() const {
  std::vector<SourceId> out;
  for (const auto& [id, s] : sources()) out.push_back(id);
  return out;
}

}  // namespace hadal

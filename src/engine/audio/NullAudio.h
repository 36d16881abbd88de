// The headless backend: no sound device, no samples made, but every source's state kept and
// every start recorded (clip, volume, pitch, position, how loud it would be heard, the play
// count), and playback time kept so that a clip ends when it would. Tests read the records.
// Only the latest kMaxPlayRecords starts are kept (with a count per clip of all of them), so a
// long headless run does not grow without end.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace hadal {

struct PlayRecord {
  IAudio::SourceId source = 0;
  std::string clip;
  std::string group;
  float volume = 1;
  float pitch = 1;
  bool spatial = true;
  Vec3 position{};
  float heardGain = 0;  // volume x group x listener volume x roll-off, at the start
  int playCount = 0;    // the source's starts so far, this one included
  float time = 0;       // seconds of playback time since the backend was made
};

struct SourceRecord {
  SoundSettings settings;
  bool playing = false;
  int playCount = 0;
  float playhead = 0;  // seconds into the clip
  float heardGain = 0;
};

class NullAudio : public AudioBackend {
 public:
  NullAudio(ILog* log, const std::string& assetDir) : AudioBackend(log, assetDir) {}

  bool IsPlaying(SourceId id) const override;
  void Update(float realSeconds) override;

  static constexpr std::size_t kMaxPlayRecords = 1024;

  // The latest starts, oldest first.
  const std::deque<PlayRecord>& plays() const { return plays_; }
  // Starts of one clip, on any source.
  int PlaysOf(std::string_view clip) const;
  std::optional<SourceRecord> Record(SourceId id) const;
  std::vector<SourceId> SourceIds() const;
  float time() const { return time_; }

 protected:
  void OnDestroy(SourceId id) override { playheads_.erase(id); }
  bool OnPlay(SourceId id, Source& source) override;
  void OnSettings(SourceId id, const Source& now, const SoundSettings& before) override;

 private:
  std::deque<PlayRecord> plays_;
  std::map<std::string, int, std::less<>> playsOf_;
  std::map<SourceId, float> playheads_;
  float time_ = 0;
};

}  // namespace hadal

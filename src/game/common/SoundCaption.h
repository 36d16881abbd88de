// The words of a sound, as scene data: beside an AudioSource, it captions each start of that
// sound with `Lines`, line i shown `Starts[i]` seconds after the start (0 where not given) for
// `Seconds`. Each start after the sound has fallen silent begins the lines anew. A line may say
// where the sound is from the player's facing at that moment: "{where}" in it becomes "to your
// left", "behind you" and so on, for the place `At` (empty: this object) in the cabin.
#pragma once

#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/audio/AudioSource.h"

namespace hadal {

class SoundCaption : public Component {
  HADAL_COMPONENT(SoundCaption)
 public:
  Ref<AudioSource> Source;  // empty: the AudioSource on this object
  std::vector<std::string> Lines;
  std::vector<float> Starts;
  float Seconds = 3;
  Ref<SceneObject> At;

  // The line as shown now, with "{where}" said from the player's facing.
  std::string Said(const std::string& line) const;

  void OnFirstFrame() override;
  void OnFrame() override;

  static void Declare(Declaration<SoundCaption>& d);

 private:
  bool wasPlaying_ = false;
  float elapsed_ = 0;
  std::size_t next_ = 0;  // the next line to show; Lines.size() when all are shown
  bool running_ = false;
  Ref<SceneObject> player_;
};

}  // namespace hadal

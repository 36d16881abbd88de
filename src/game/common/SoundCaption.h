// The words of a sound, as scene data: beside an AudioSource, it captions each start of that
// sound with `Lines`, line i shown `Starts[i]` seconds after the start (0 where not given) for
// `Seconds`. Each start after the sound has fallen silent begins the lines anew.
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

  void OnFrame() override;

  static void Declare(Declaration<SoundCaption>& d);

 private:
  bool wasPlaying_ = false;
  float elapsed_ = 0;
  std::size_t next_ = 0;  // the next line to show; Lines.size() when all are shown
  bool running_ = false;
};

}  // namespace hadal

/*
 * Watches the source each frame for the change from silent to playing, which restarts the lines,
 * then hands each line to ShowCaption once its start time has come.
 */
#include "game/common/SoundCaption.h"

#include "game/common/CaptionScript.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(SoundCaption);

void SoundCaption::Declare(Declaration<SoundCaption>& d) {
  d.field("Source", &SoundCaption::Source)
      .field("Lines", &SoundCaption::Lines)
      .field("Starts", &SoundCaption::Starts)
      .field("Seconds", &SoundCaption::Seconds);
}

void SoundCaption::OnFrame() {
  AudioSource* src = Source ? Source.get() : object().GetComponent<AudioSource>();
  const bool playing = src && src->isPlaying();
  if (playing && !wasPlaying_) {
    running_ = true;
    elapsed_ = 0;
    next_ = 0;
  }
  wasPlaying_ = playing;
  // Depends on running_ rather than on playing, so lines still due appear even after a short sound
  // has ended.
  if (!running_) return;
  // The start frame counts as time 0, so a line at 0 shows on the frame the sound starts.
  while (next_ < Lines.size() && elapsed_ >= (next_ < Starts.size() ? Starts[next_] : 0.0f)) {
    ShowCaption(world(), Lines[next_], Seconds);
    ++next_;
  }
  if (next_ >= Lines.size()) running_ = false;
  elapsed_ += world().time().unscaledDeltaTime();
}

}  // namespace hadal

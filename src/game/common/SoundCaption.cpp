#include "game/common/SoundCaption.h"

#include "game/common/CaptionScript.h"
#include "game/common/GameNames.h"
#include "game/common/RelativeDirection.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(SoundCaption);

void SoundCaption::Declare(Declaration<SoundCaption>& d) {
  d.field("Source", &SoundCaption::Source)
      .field("Lines", &SoundCaption::Lines)
      .field("Starts", &SoundCaption::Starts)
      .field("Seconds", &SoundCaption::Seconds)
      .field("At", &SoundCaption::At);
}

void SoundCaption::OnFirstFrame() {
  player_ = world().FindIncludingInactive(ObjectName::Player);
}

// Without a player there is no facing to speak from; the place is then only "nearby".
std::string SoundCaption::Said(const std::string& line) const {
  static constexpr std::string_view kWhere = "{where}";
  const std::size_t at = line.find(kWhere);
  if (at == std::string::npos) return line;
  const SceneObject& place = At ? *At : object();
  std::string words = "nearby";
  if (player_) {
    const Transform& eye = player_->transform();
    words = DirectionFrom(eye.eulerAngles().y,
                          BearingFromTo(eye.position(), place.transform().position()));
  }
  std::string said = line;
  said.replace(at, kWhere.size(), words);
  return said;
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
  if (!running_) return;
  // The start frame counts as time 0, so a line at 0 shows on the frame the sound starts.
  while (next_ < Lines.size() && elapsed_ >= (next_ < Starts.size() ? Starts[next_] : 0.0f)) {
    ShowCaption(world(), Said(Lines[next_]), Seconds);
    ++next_;
  }
  if (next_ >= Lines.size()) running_ = false;
  elapsed_ += world().time().unscaledDeltaTime();
}

}  // namespace hadal

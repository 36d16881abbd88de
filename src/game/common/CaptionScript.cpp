/*
 * Holds a short queue of caption lines, each with its remaining seconds, and writes them joined
 * into one text element. Say adds to the back and drops the oldest beyond the limit, OnFrame
 * counts the times down and removes what has run out, and both finish with Refresh so that the
 * text matches the queue.
 */
#include "game/common/CaptionScript.h"

#include <algorithm>
#include <vector>

#include "game/common/GameNames.h"
#include "game/frontend/MenuControllerScript.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(CaptionScript);

void CaptionScript::Declare(Declaration<CaptionScript>& d) {
  d.field("Line", &CaptionScript::Line)
      .field("CaptionsOn", &CaptionScript::CaptionsOn)
      .field("MaxLines", &CaptionScript::MaxLines)
      .property<std::string>("Shown", [](const CaptionScript& c) { return c.Shown(); })
      .operation("Say", &CaptionScript::Say);
}

// The player's choice from the settings page; a missing or damaged line keeps them on.
void CaptionScript::OnFirstFrame() {
  if (const IPreferenceStore* prefs = services().prefs; prefs && prefs->HasKey(StorageKey::Display))
    if (const auto d = ReadDisplayLine(prefs->GetString(StorageKey::Display)))
      CaptionsOn = d->captions;
  Refresh();
}

void CaptionScript::Say(const std::string& text, float seconds) {
  // Written as a negated comparison so that a NaN is refused too; its time would never count down
  // to zero and the line would stay.
  if (!CaptionsOn || text.empty() || !(seconds > 0)) return;
  lines_.push_back({text, seconds});
  // A MaxLines of zero or less still leaves room for one line, the newest.
  while (!lines_.empty() && static_cast<int>(lines_.size()) > std::max(MaxLines, 1))
    lines_.pop_front();
  Refresh();
}

std::string CaptionScript::Shown() const {
  std::string out;
  for (const Entry& e : lines_) {
    if (!out.empty()) out += "\n";
    out += e.text;
  }
  return out;
}

void CaptionScript::OnFrame() {
  const float dt = world().time().unscaledDeltaTime();
  for (Entry& e : lines_) e.left -= dt;
  std::erase_if(lines_, [](const Entry& e) { return e.left <= 0; });
  // Switching captions off empties the queue, so old lines do not come back when they are switched
  // on again.
  if (!CaptionsOn) lines_.clear();
  Refresh();
}

void CaptionScript::Refresh() {
  if (Line) Line->text = Shown();
}

// The caption line registers while enabled, so finding it is a look-up, not a walk of the world.
void ShowCaption(const World& world, const std::string& text, float seconds) {
  // With several enabled, only the first one listed gets the line.
  const std::vector<CaptionScript*>& lines = world.Enabled<CaptionScript>();
  if (!lines.empty()) lines.front()->Say(text, seconds);
}

}  // namespace hadal

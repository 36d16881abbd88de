/*
 * Adds each picture to a bounded queue and rebuilds the text list from it. Record and RecordMiss
 * number the entry and hand it to Keep, which stores it, drops the oldest and refreshes the text.
 * The queue belongs to the PhotoLogMemory that OnFirstFrame looks up, or to this component if
 * there is none.
 */
#include "game/sub/PhotoLogScript.h"

#include <algorithm>
#include <string>

#include "game/common/GameNames.h"
#include "game/common/NumberFormat.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(PhotoLogScript);

void PhotoLogScript::Declare(Declaration<PhotoLogScript>& d) {
  d.field("Capacity", &PhotoLogScript::Capacity)
      .field("Taken", &PhotoLogScript::Taken)
      .field("LogText", &PhotoLogScript::LogText)
      .property<int>("Kept",
                     [](const PhotoLogScript& p) { return static_cast<int>(p.entries().size()); })
      .property<std::string>("Text", [](const PhotoLogScript& p) { return p.Text(); })
      .operation("Record", &PhotoLogScript::Record);
}

void PhotoLogScript::OnFirstFrame() {
  if (SceneObject* persist = world().FindActive(ObjectName::Persist))
    memory_ = persist->GetComponent<PhotoLogMemory>();
  // Carries the count over so that the numbering goes on: after 7 pictures the next one is number
  // 8.
  if (memory_) Taken = memory_->taken;
  if (LogText) LogText->text = Text();
}

void PhotoLogScript::Record(Vec2 pos, float heading, bool completedNode) {
  Keep({++Taken, pos.x, pos.y, heading, completedNode});
}

void PhotoLogScript::RecordMiss(Vec2 pos, float heading, int nearestNode, bool tooFar) {
  Keep({++Taken, pos.x, pos.y, heading, false, nearestNode, tooFar});
}

void PhotoLogScript::Keep(const PhotoLogEntry& entry) {
  std::deque<PhotoLogEntry>& kept = log();
  kept.push_back(entry);
  // A Capacity of 0 or less still keeps one picture, and the lower limit stops a negative value
  // from turning into a huge unsigned size.
  const std::size_t keep = static_cast<std::size_t>(std::max(Capacity, 1));
  while (kept.size() > keep) kept.pop_front();
  if (memory_) memory_->taken = Taken;
  if (LogText) LogText->text = Text();
}

std::string PhotoLogScript::Text() const {
  const std::deque<PhotoLogEntry>& kept = entries();
  if (kept.empty()) return "PHOTO LOG\nno pictures yet";
  std::string out = "PHOTO LOG     x       y     hdg";
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
    out += "\n" + FormatNumber(static_cast<float>(it->number), "000") + "  " +
           FormatNumber(it->x, "000.0") + "  " + FormatNumber(it->y, "000.0") + "  " +
           FormatNumber(it->heading, "000") + (it->completedNode ? "  NODE" : "  miss");
    // Entries from Record leave missedNode at 0, so their misses are listed without a reason.
    if (!it->completedNode && it->missedNode > 0)
      out += ": " + std::to_string(it->missedNode) + (it->tooFar ? " too far" : " wrong hdg");
  }
  return out;
}

}  // namespace hadal

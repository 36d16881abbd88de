// The run's photo log, on "PhotoLog": every picture the external camera delivers, with the
// sub's map position (x, y as the nav panel shows them), its heading and whether the picture
// completed a node, so a player can read on the briefing page why a picture missed: a miss
// names the nearest open node and whether the sub was too far from it or facing wrong. Only the
// last `Capacity` pictures are kept (older ones drop out), so a long run costs no more memory than
// a short one. `Taken` counts every picture of the run, kept or not, and numbers the entries.
#pragma once

#include <deque>
#include <string>

#include "platform/SceneObject.h"
#include "platform/ui/TextElement.h"

namespace hadal {

struct PhotoLogEntry {
  int number = 0;  // 1 for the run's first picture
  float x = 0;
  float y = 0;
  float heading = 0;
  bool completedNode = false;
  int missedNode = 0;   // a miss: the nearest open node, 0 for none
  bool tooFar = false;  // a miss: out of that node's reach, not only turned wrong
};

class PhotoLogScript : public Component {
  HADAL_COMPONENT(PhotoLogScript)
 public:
  static constexpr int DEFAULT_CAPACITY = 6;

  int Capacity = DEFAULT_CAPACITY;
  int Taken = 0;
  Ref<TextElement> LogText;  // the map panel's list; empty: kept but not shown

  void Record(Vec2 pos, float heading, bool completedNode);
  void RecordMiss(Vec2 pos, float heading, int nearestNode, bool tooFar);
  const std::deque<PhotoLogEntry>& entries() const { return entries_; }
  // The list as the panel shows it, newest first.
  std::string Text() const;

  void OnFirstFrame() override;

  static void Declare(Declaration<PhotoLogScript>& d);

 private:
  void Keep(const PhotoLogEntry& entry);
  std::deque<PhotoLogEntry> entries_;
};

}  // namespace hadal

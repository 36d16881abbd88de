// The photo log's pictures for the whole run, on the persistent settings object ("PERSIST"),
// so a continue from a checkpoint, which opens the game scene anew, keeps them. A new dive
// empties it.
#pragma once

#include <deque>

#include "platform/SceneObject.h"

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

class PhotoLogMemory : public Component {
  HADAL_COMPONENT(PhotoLogMemory)
 public:
  std::deque<PhotoLogEntry> entries;
  int taken = 0;

  void Clear() {
    entries.clear();
    taken = 0;
  }

  static void Declare(Declaration<PhotoLogMemory>& d) {
    d.property<int>("Kept",
                    [](const PhotoLogMemory& m) { return static_cast<int>(m.entries.size()); })
        .property<int>("Taken", [](const PhotoLogMemory& m) { return m.taken; })
        .operation("Clear", &PhotoLogMemory::Clear);
  }
};

}  // namespace hadal

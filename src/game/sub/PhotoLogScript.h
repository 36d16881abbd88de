// The run's photo log, on "PhotoLog": every picture the external camera delivers, with the
// sub's map position (x, y as the nav panel shows them), its heading and whether the picture
// completed a node, so a player can read on the briefing page why a picture missed: a miss
// names the nearest open node and whether the sub was too far from it or facing wrong. Only the
// last `Capacity` pictures are kept (older ones drop out), so a long run costs no more memory than
// a short one. `Taken` counts every picture of the run, kept or not, and numbers the entries.
// The run's pictures outlive a continue from a checkpoint: they are kept on the persistent
// settings object too (PhotoLogMemory), which a new dive empties.
#pragma once

#include <deque>
#include <string>

#include "game/sub/PhotoLogMemory.h"
#include "platform/SceneObject.h"
#include "platform/ui/TextElement.h"

namespace hadal {

class PhotoLogScript : public Component {
  HADAL_COMPONENT(PhotoLogScript)
 public:
  static constexpr int DEFAULT_CAPACITY = 6;

  int Capacity = DEFAULT_CAPACITY;
  int Taken = 0;
  Ref<TextElement> LogText;  // the map panel's list; empty: kept but not shown

  void Record(Vec2 pos, float heading, bool completedNode);
  void RecordMiss(Vec2 pos, float heading, int nearestNode, bool tooFar);
  const std::deque<PhotoLogEntry>& entries() const { return memory_ ? memory_->entries : own_; }
  // The list as the panel shows it, newest first.
  std::string Text() const;

  void OnFirstFrame() override;

  static void Declare(Declaration<PhotoLogScript>& d);

 private:
  void Keep(const PhotoLogEntry& entry);
  std::deque<PhotoLogEntry>& log() { return memory_ ? memory_->entries : own_; }
  std::deque<PhotoLogEntry> own_;  // the pictures, where no persistent object keeps them
  PhotoLogMemory* memory_ = nullptr;
};

}  // namespace hadal

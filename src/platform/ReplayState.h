// What a replay checks when it ends: the game's lasting state as text, from the component that
// knows it (the save objects' records and the submarine's pose). The console's `digest` hashes
// that text with the open scene's name and the frame count.
#pragma once

#include <string>

namespace hadal {

class IReplayState {
 public:
  virtual ~IReplayState() = default;
  virtual std::string ReplayStateText() = 0;
};

}  // namespace hadal

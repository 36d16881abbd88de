// What a replay checks when it ends: the game's lasting state as text, from the component that
// knows it. The console's `digest` hashes it with the open scene's name and the frame count.
#pragma once

#include <string>

namespace hadal {

class IReplayState {
 public:
  virtual ~IReplayState() = default;
  // The save objects' records and the submarine's position and rotation: all that recordings
  // made before the poses were covered (they name no seed and scene of their own) hash.
  virtual std::string ReplayStateText() = 0;
  // The poses of what the player moves by hand (where they stand and look, the submarine's
  // whole transform), each to the digit that gives the float back.
  virtual std::string ReplayPoseText() = 0;
};

}  // namespace hadal

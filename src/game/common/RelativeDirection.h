// Where something in the cabin is, said from the player's own facing: the words a caption uses
// so that a player who cannot hear the sound, or cannot tell where it came from, still knows
// which way to turn. Bearings are the cabin's yaw angles: 0 along +z, growing toward +x.
#pragma once

#include "platform/Math.h"

namespace hadal {

// "ahead of you", "to your right", "behind you" or "to your left": the quarter, centred on the
// facing, that `bearing` falls in for a player facing `yaw` (both in degrees, any turn).
const char* DirectionFrom(float yaw, float bearing);

// The bearing from `from` to `to` on the floor plane; 0 when they stand on the same spot.
float BearingFromTo(Vec3 from, Vec3 to);

}  // namespace hadal

/*
 * Turns two floor positions into a yaw bearing, and a bearing into words relative to a facing.
 */
#include "game/common/RelativeDirection.h"

#include <cmath>

namespace hadal {

namespace {
constexpr float kDegreesPerRadian = 57.2957795f;
}  // namespace

const char* DirectionFrom(float yaw, float bearing) {
  float turn = Repeat360(bearing - yaw);
  // Yaw 350 and bearing 260 give 270, which becomes -90: to your left.
  if (turn > 180) turn -= 360;
  if (std::fabs(turn) <= 45) return "ahead of you";
  if (std::fabs(turn) >= 135) return "behind you";
  return turn > 0 ? "to your right" : "to your left";
}

float BearingFromTo(Vec3 from, Vec3 to) {
  const float dx = to.x - from.x;
  const float dz = to.z - from.z;
  if (dx == 0 && dz == 0) return 0;
  // Passing x first puts 0 along +z and 90 along +x.
  return Repeat360(std::atan2(dx, dz) * kDegreesPerRadian);
}

}  // namespace hadal

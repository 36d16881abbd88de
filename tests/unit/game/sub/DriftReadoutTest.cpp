// The nav repeater's DRIFT line: speed and the bearing of the way, as a pilot reads them.
#include <gtest/gtest.h>

#include "game/sub/DriftReadout.h"

namespace hadal {
namespace {

TEST(DriftReadout, SaysHowFastAndWhichWayTheHullSlides) {
  struct Case {
    Vec3 velocity;
    const char* want;
  };
  const Case cases[] = {
      {{0, 0, 0}, "0.0"},
      {{0.03f, 0, -0.03f}, "0.0"},   // under the still threshold (0.05): lying still
      {{0, 0, 2.4f}, "2.4 to 000"},  // along chart y
      {{1, 0, 0}, "1.0 to 090"},     // along chart x
      {{0, 0, -0.5f}, "0.5 to 180"},
      {{-1, 0, -1}, "1.4 to 225"},
      {{-0.001f, 0, 1}, "1.0 to 000"},  // a hair west of north is 000, never 360
      {{0, -3, 0}, "0.0"},              // sinking or rising is no way over the chart
      {{0.5f, 0.2f, 0.866f}, "1.0 to 030"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DriftReadout::DriftText(c.velocity, 0.05f), c.want)
        << c.velocity.x << ", " << c.velocity.y << ", " << c.velocity.z;
}

}  // namespace
}  // namespace hadal

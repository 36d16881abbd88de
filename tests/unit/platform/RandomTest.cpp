// The one random source: a seed replays a run exactly, and ranges are closed.
#include <gtest/gtest.h>

#include "platform/Random.h"

namespace hadal {
namespace {

TEST(Random, TheSameSeedGivesTheSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const float x = a.Range(-1, 1);
    EXPECT_EQ(x, b.Range(-1, 1));
    differs |= x != c.Range(-1, 1);
  }
  EXPECT_TRUE(differs);
}

TEST(Random, RangeStaysInsideTheClosedInterval) {
  Random r(7);
  for (int i = 0; i < 10000; ++i) {
    const float x = r.Range(2.5f, 3.0f);
    ASSERT_GE(x, 2.5f);
    ASSERT_LE(x, 3.0f);
  }
  EXPECT_EQ(r.Range(5, 5), 5.0f);
  const float swapped = r.Range(3, 1);
  EXPECT_GE(swapped, 1.0f);
  EXPECT_LE(swapped, 3.0f);
}

}  // namespace
}  // namespace hadal

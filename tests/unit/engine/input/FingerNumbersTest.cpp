// Fingers keep one pointer number from down to up.
#include <gtest/gtest.h>

#include "engine/input/FingerNumbers.h"

namespace hadal {
namespace {

TEST(FingerNumbers, AFingerKeepsItsNumberWhileOthersComeAndGo) {
  FingerNumbers f;
  EXPECT_EQ(f.Down(70), 1);
  EXPECT_EQ(f.Down(71), 2);
  EXPECT_EQ(f.Up(70), 1);
  // Counting the fingers down would give the next touch number 2, the live finger's.
  EXPECT_EQ(f.Down(72), 1);
  EXPECT_EQ(f.Down(73), 3);
  EXPECT_EQ(f.Find(71), 2);
  EXPECT_EQ(f.Down(71), 2) << "a repeated down keeps the number";
  EXPECT_EQ(f.Up(71), 2);
  EXPECT_EQ(f.Find(71), std::nullopt);
  EXPECT_EQ(f.Up(71), std::nullopt) << "a finger lifted twice frees nothing more";
  EXPECT_EQ(f.Down(74), 2);
  EXPECT_EQ(f.Find(72), 1);
  EXPECT_EQ(f.Find(73), 3);
}

}  // namespace
}  // namespace hadal

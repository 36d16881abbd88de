// The console's physical keys and buttons go through the shipped bindings file and its map
// categories, as a player's fingers do.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/console/Console.h"
#include "support/ConsoleFixture.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

class PhysicalCommandTest : public test::ConsoleFixture {
 protected:
  IInputPlayer& player() { return t.input().GetPlayer(0); }
};

TEST_F(PhysicalCommandTest, OneKeyFiresEveryActionItIsBoundToInTheCategoriesThatAreOn) {
  // Escape is "Esc" in gameplay and "Cancel"/"UICancel" in the menu: with both on, one tap
  // fires all of them in the same frame.
  ASSERT_TRUE(player().IsCategoryEnabled(0));
  player().SetCategoryEnabled(1, true);
  const Value a = Run("physical tap key Escape");
  ASSERT_EQ(Error(a), "");
  EXPECT_EQ(a.find("device")->asString(), "key");
  EXPECT_EQ(a.find("name")->asString(), "Escape");
  EXPECT_TRUE(player().GetButtonDown("Esc"));
  EXPECT_TRUE(player().GetButtonDown("Cancel"));
  EXPECT_TRUE(player().GetButtonDown("UICancel"));
  t.Step();
  EXPECT_TRUE(player().GetButtonUp("Esc"));

  // With the menu off, the same key is only "Esc".
  player().SetCategoryEnabled(1, false);
  EXPECT_EQ(Error(Run("physical tap key escape")), "");
  EXPECT_TRUE(player().GetButtonDown("Esc"));
  EXPECT_FALSE(player().GetButton("Cancel"));
  EXPECT_FALSE(player().GetButton("UICancel"));
}

TEST_F(PhysicalCommandTest, PressHoldsUntilReleaseAndHoldRunsItsFrames) {
  EXPECT_EQ(Error(Run(R"(physical press key "Left Shift")")), "");
  t.Step(3);
  EXPECT_TRUE(player().GetButton("Run"));
  EXPECT_EQ(Error(Run(R"(physical release key "Left Shift")")), "");
  t.Step();
  EXPECT_TRUE(player().GetButtonUp("Run"));

  int heldFrames = 0;
  console.SetFrameStepper([&] {
    t.Step();
    heldFrames += player().GetButton("Use") ? 1 : 0;
  });
  const Value a = Run("physical hold mouse left 4");
  ASSERT_EQ(Error(a), "");
  EXPECT_EQ(a.find("frames")->asInt(), 4);
  EXPECT_EQ(heldFrames, 4);
  t.Step();
  EXPECT_TRUE(player().GetButtonUp("Use"));
}

TEST_F(PhysicalCommandTest, PadButtonsActOnTheControllerPlayerZeroHolds) {
  EXPECT_NE(Error(Run("physical tap pad south")).find("no game controller"), std::string::npos);
  const Value pad = Run("connect");
  ASSERT_EQ(Error(pad), "");
  player().SetCategoryEnabled(1, true);  // the menu's buttons beside gameplay's
  const Value a = Run("physical tap pad south");
  ASSERT_EQ(Error(a), "");
  EXPECT_EQ(a.find("controller")->asInt(), pad.find("controller")->asInt());
  // South is "Use" and "Confirm" in gameplay and "UISubmit" in the menu.
  EXPECT_TRUE(player().GetButtonDown("Use"));
  EXPECT_TRUE(player().GetButtonDown("Confirm"));
  EXPECT_TRUE(player().GetButtonDown("UISubmit"));
  EXPECT_EQ(Error(Run("physical tap pad start")), "");
  EXPECT_TRUE(player().GetButtonDown("Esc"));
}

TEST_F(PhysicalCommandTest, BadDevicesNamesAndCountsAreErrorsThatPressNothing) {
  struct Case {
    const char* line;
    const char* says;
  };
  for (const Case c :
       {Case{"physical", "usage"}, Case{"physical tap key", "usage"},
        Case{"physical poke key E", "usage"}, Case{"physical tap key E 3", "usage"},
        Case{"physical hold key E", "usage"}, Case{"physical hold key E three", "whole number"},
        Case{"physical hold key E -1", "whole number"},
        Case{"physical tap keyboard E", "unknown device \"keyboard\""},
        Case{"physical tap key Hyper", "unknown key \"Hyper\""},
        Case{"physical tap mouse thumb", "unknown mouse button \"thumb\""},
        Case{"physical press pad nose", "unknown controller button \"nose\""}}) {
    const std::string e = Error(Run(c.line));
    EXPECT_NE(e.find(c.says), std::string::npos) << c.line << ": " << e;
  }
  t.Step();
  EXPECT_FALSE(player().GetAnyButtonDown());
}

}  // namespace
}  // namespace hadal

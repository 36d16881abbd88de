// The console's device commands: plugging pretend controllers in and out, and map categories.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/console/Console.h"
#include "support/ConsoleFixture.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// Types lines into the console through Run and checks both the Value that comes back and the input
// system itself. Error reduces an answer to its message, so an empty string means the command was
// accepted. The tests cover a controller coming and going, a map category being switched and asked
// about, and lines that must be refused.
class InputCommandsTest : public test::ConsoleFixture {};

TEST_F(InputCommandsTest, ConnectAndDisconnectRaiseTheHotPlugEvents) {
  std::vector<int> seen;
  t.input().SubscribeControllerConnected(
      [&](const ControllerEvent& e) { seen.push_back(e.controllerId); });
  // Disconnects go into the same list negated, so one vector shows both kinds of event and their
  // order: id 1000 would leave {1000, -1000}.
  t.input().SubscribeControllerDisconnected(
      [&](const ControllerEvent& e) { seen.push_back(-e.controllerId); });
  const Value a = Run(R"(connect "Test Pad")");
  ASSERT_EQ(Error(a), "");
  const int id = static_cast<int>(a.find("controller")->asInt());
  EXPECT_EQ(a.find("name")->asString(), "Test Pad");
  EXPECT_TRUE(a.find("player0")->asBool());
  EXPECT_EQ(t.input().connectedControllers().size(), 1u);
  EXPECT_EQ(Error(Run("disconnect " + std::to_string(id))), "");
  EXPECT_TRUE(t.input().connectedControllers().empty());
  EXPECT_EQ(seen, (std::vector<int>{id, -id}));
}

TEST_F(InputCommandsTest, CategoriesAreReadSwitchedAndChecked) {
  EXPECT_EQ(Error(Run("category 1 off")), "");
  EXPECT_FALSE(t.input().GetPlayer(0).IsCategoryEnabled(1));
  EXPECT_FALSE(Run("category 1").find("enabled")->asBool());
  // With "is" the command only checks. The category was switched off above, so "is off" passes,
  // while "is on" is an error that also marks the console as failed.
  EXPECT_EQ(Error(Run("category 1 is off")), "");
  EXPECT_EQ(Error(Run("category 1 is on")), "category 1 is off");
  EXPECT_TRUE(console.failed());
}

TEST_F(InputCommandsTest, BadArgumentsAreErrorsThatLoseNothing) {
  struct Case {
    const char* line;
    const char* says;
  };
  for (const Case c : {Case{"disconnect", "usage"}, Case{"disconnect 7", "no controller 7"},
                       Case{"disconnect seven", "whole number"}, Case{"category", "usage"},
                       Case{"category x", "whole number"}, Case{"category 1 maybe", "on or off"},
                       Case{"category 1 was on", "usage"}}) {
    const std::string e = Error(Run(c.line));
    EXPECT_NE(e.find(c.says), std::string::npos) << c.line << ": " << e;
  }
  // None of the refused lines names category 0, so it must still be on after all of them.
  EXPECT_TRUE(t.input().GetPlayer(0).IsCategoryEnabled(0));
}

}  // namespace
}  // namespace hadal

// The controller's shake: scaled by the player's rumble option at the moment of the blow, none
// at all at 0, and only to the controller the player holds.
#include <gtest/gtest.h>

#include "game/common/ControllerRumble.h"
#include "game/common/PlayerOptions.h"
#include "platform/Input.h"
#include "support/CaseName.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// Each test connects a pad to the test engine's input, asks ControllerRumble::Play for one of its
// named shakes, and reads back the last request that reached the input service. That request
// carries the controller, strength and length, and a count of requests made so far. The rumble
// option is read from the shared OptionsInForce::current, which a new engine resets, so it is set
// after the engine is made.
constexpr int kPad = 3;

struct ScaleCase {
  const char* name;
  float option;
  ControllerRumble::Shake shake;
  bool rumbles;
  float strength;  // what reaches the controller
};

class RumbleScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(RumbleScale, ReachesTheControllerScaledByTheOption) {
  test::TestEngine t;
  t.input().ConnectController(kPad, "Test Pad");
  // Connecting the pad is expected to hand it to player 0. Without that no shake could reach it,
  // and the checks below would mean nothing.
  ASSERT_TRUE(t.input().GetPlayer(0).HasController(ControllerType::Joystick, kPad));
  const ScaleCase& c = GetParam();
  OptionsInForce::current.rumble = c.option;
  ControllerRumble::Play(&t.input().GetPlayer(0), c.shake);
  const InputService::RumbleRequest& r = t.input().lastRumble();
  // With the option at 0 there must be no request at all, not one of zero strength.
  ASSERT_EQ(r.count, c.rumbles ? 1 : 0);
  if (!c.rumbles) return;
  EXPECT_EQ(r.controller, kPad);
  EXPECT_FLOAT_EQ(r.strength, c.strength);
  EXPECT_FLOAT_EQ(r.seconds, c.shake.seconds) << "the option scales the strength, not the length";
}

// The expected strength is the shake's own strength times the option. A knock at half gives 0.3,
// so its full strength is 0.6; a breach at a quarter gives 0.25, so its full strength is 1.
INSTANTIATE_TEST_SUITE_P(
    Options, RumbleScale,
    ::testing::Values(ScaleCase{"full strike", 1.0f, ControllerRumble::kHullStrike, true, 1.0f},
                      ScaleCase{"half strike", 0.5f, ControllerRumble::kHullStrike, true, 0.5f},
                      ScaleCase{"half knock", 0.5f, ControllerRumble::kKnock, true, 0.3f},
                      ScaleCase{"quarter breach", 0.25f, ControllerRumble::kBreach, true, 0.25f},
                      ScaleCase{"off breach", 0.0f, ControllerRumble::kBreach, false, 0}),
    test::NamedBy<&ScaleCase::name>());

TEST(Rumble, APlayerWithoutAControllerAsksNone) {
  test::TestEngine t;
  t.input().ConnectController(kPad, "Test Pad");
  // The pad stays connected but is taken from the player, so the test shows that holding it
  // matters and not its mere presence.
  t.input().GetPlayer(0).RemoveController(ControllerType::Joystick, kPad);
  ControllerRumble::Play(&t.input().GetPlayer(0), ControllerRumble::kHullStrike);
  // A null player is allowed and also asks for nothing.
  ControllerRumble::Play(nullptr, ControllerRumble::kHullStrike);
  EXPECT_EQ(t.input().lastRumble().count, 0);
}

TEST(Rumble, AChangedOptionHoldsFromTheNextBlowOn) {
  test::TestEngine t;
  t.input().ConnectController(kPad, "Test Pad");
  IInputPlayer& player = t.input().GetPlayer(0);
  ControllerRumble::Play(&player, ControllerRumble::kHullStrike);
  EXPECT_FLOAT_EQ(t.input().lastRumble().strength, 1.0f) << "full rumble is the default";
  OptionsInForce::current.rumble = 0.75f;
  OptionsInForce::OnChanged.Raise();  // as the options page does on apply
  ControllerRumble::Play(&player, ControllerRumble::kHullStrike);
  EXPECT_FLOAT_EQ(t.input().lastRumble().strength, 0.75f);
  // Two blows, two requests: changing the option and raising the event did not shake the
  // controller by themselves.
  EXPECT_EQ(t.input().lastRumble().count, 2);
}

}  // namespace
}  // namespace hadal

// The nav repeater's DRIFT and TURN lines: speed and the bearing of the way, and the bow's
// swing, as a pilot reads them.
#include <gtest/gtest.h>

#include "game/sub/DriftReadout.h"
#include "game/sub/SubController.h"
#include "game/sub/TurnRateReadout.h"
#include "support/SubTestSupport.h"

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

TEST(TurnRateReadout, SaysHowFastAndToWhichSideTheBowSwings) {
  struct Case {
    float rate;
    const char* want;
  };
  const Case cases[] = {{0, "0.0"},         {0.04f, "0.0"},      {-0.04f, "0.0"},
                        {7.2f, "7.2 STBD"}, {-7.2f, "7.2 PORT"}, {18, "18.0 STBD"},
                        {0.06f, "0.1 STBD"}};
  for (const Case& c : cases) EXPECT_EQ(TurnRateReadout::TurnText(c.rate, 0.05f), c.want) << c.rate;
}

// A held turn button builds the swing, and it runs on, slowing, after the button is let go:
// the line shows it all the way down, on the side the bow goes.
TEST(TurnRateReadout, FollowsTheSwingWhileHeldAndAfterLettingGo) {
  test::TestEngine t{0.02f};
  t.Open("Turn", R"({"objects": [
    {"name": "FakeSub", "components": [{"type": "SubController", "RotateAccelSpeed": 0.04,
       "MaxRotSpeed": 0.05, "RotationDecay": 0.02, "MaxMoveSpeed": 4}]},
    {"name": "Face", "components": [{"type": "TextElement"},
       {"type": "TurnRateReadout", "Sub": "FakeSub", "Text": "Face"}]}]})");
  t.Step();
  auto& sub = test::Get<SubController>(t, "FakeSub");
  auto& line = test::Get<TextElement>(t, "Face").text;
  EXPECT_EQ(line, "0.0");
  for (int i = 0; i < 50; ++i) {  // one second on the port button
    sub.AddVelocity(0, {0, -1, 0});
    t.Step();
  }
  EXPECT_EQ(line, "7.2 PORT") << "0.04 turns/s/s less the 0.02 decay, for a second";
  t.Step(25);
  EXPECT_EQ(line, "3.6 PORT") << "let go: it dies away at 0.02 turns/s/s";
  t.Step(30);
  EXPECT_EQ(line, "0.0");
}

}  // namespace
}  // namespace hadal

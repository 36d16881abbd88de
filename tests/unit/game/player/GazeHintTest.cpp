// The start hint follows the gaze: full while the player looks towards the console's middle,
// fading as the eye turns away, gone when it looks down at the buttons or aside.
#include <gtest/gtest.h>

#include "game/player/GazeHintScript.h"
#include "game/player/MyMouseLook.h"
#include "platform/ui/UIGroup.h"
#include "support/CabinScene.h"

namespace hadal {
namespace {

// The eye is at (0, 0.6, 0); the "Note" five units ahead stands in for the monitor.
const char* kHintObjects = R"(,
  {"name": "Hint", "components": [
    {"type": "UIGroup", "alpha": 1},
    {"type": "GazeHintScript", "Eye": "PlayerCamera", "Target": "Note", "Group": "Hint",
     "ClearAngle": 12, "GoneAngle": 22}]})";

TEST(GazeHint, TheHintFadesAsTheEyeTurnsFromTheConsole) {
  test::Cabin cabin(kHintObjects, R"("FirstPauseSpeed": 100)", 0.02f);
  cabin.Step();
  struct Look {
    const char* what;
    Vec3 at;
    float alpha;
  };
  const float fiveTan17 = 5.0f * 0.30573068f;  // 17 degrees aside: halfway through the fade
  const Look looks[] = {
      {"straight at the console", {0, 0.6f, 5}, 1.0f},
      {"slightly aside", {0.5f, 0.6f, 5}, 1.0f},  // about 5.7 degrees
      {"halfway", {fiveTan17, 0.6f, 5}, 0.5f},
      {"down at the buttons", {0, -4.4f, 5}, 0.0f},
      {"to the side wall", {5, 0.6f, 0}, 0.0f},
      {"back at the console", {0, 0.6f, 5}, 1.0f},
  };
  for (const Look& l : looks) {
    SCOPED_TRACE(l.what);
    cabin.Comp<MyMouseLook>("PlayerCamera").AimAt(l.at);
    cabin.Step(2);
    EXPECT_NEAR(cabin.Comp<UIGroup>("Hint").alpha, l.alpha, 0.02f);
  }
}

TEST(GazeHint, WithoutATargetTheHintStays) {
  test::Cabin cabin(R"(,
  {"name": "Hint", "components": [
    {"type": "UIGroup", "alpha": 0.3},
    {"type": "GazeHintScript", "Eye": "PlayerCamera", "Group": "Hint"}]})",
                    R"("FirstPauseSpeed": 100)", 0.02f);
  cabin.Comp<MyMouseLook>("PlayerCamera").AimAt({5, 0.6f, 0});
  cabin.Step(2);
  EXPECT_FLOAT_EQ(cabin.Comp<UIGroup>("Hint").alpha, 1);
}

}  // namespace
}  // namespace hadal

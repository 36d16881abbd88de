// A sensor lamp: its own blink timer, lit and dark materials, and a beep each time it lights.
#include <gtest/gtest.h>

#include "game/sub/BlinkerScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "support/SubTestSupport.h"

namespace hadal {
namespace {

using test::Get;

// Steps one lamp through its blink timer and compares three views of it: the BlinkState flag, the
// material on its renderer and the number of beeps. Renderer, audio source and blinker sit on the
// same object, so BlinkSound names the lamp itself. Tests set MyDelay and DoingBlink first, since
// a lamp that is not blinking ignores a request to light, and then step in frames of 0.01 s.
const char* kScene = R"({"objects": [
  {"name": "Materials", "children": [
    {"name": "On", "components": [{"type": "Material"}]},
    {"name": "Off", "components": [{"type": "Material"}]}]},
  {"name": "Lamp", "components": [
    {"type": "MeshRenderer", "material": "Materials/Off"},
    {"type": "AudioSource"},
    {"type": "BlinkerScript", "OnMat": "Materials/On", "OffMat": "Materials/Off",
     "BlinkSound": "Lamp"}]}
]})";

class Blinker : public ::testing::Test {
 protected:
  void SetUp() override {
    t.Open("Lamp", kScene);
    t.Step();
  }
  BlinkerScript& lamp() { return Get<BlinkerScript>(t, "Lamp"); }
  bool lit() {
    return Get<MeshRenderer>(t, "Lamp").sharedMaterial() == &Get<Material>(t, "Materials/On");
  }
  int beeps() { return t.Plays(Get<AudioSource>(t, "Lamp")); }

  test::TestEngine t{0.01f};
};

// 0.3 s per state at 0.01 s frames: the timer reaches the delay on the 30th frame.
TEST_F(Blinker, ABlinkingLampTogglesEveryDelayAndBeepsEachTimeItLights) {
  lamp().MyDelay = 0.3f;
  lamp().DoingBlink = true;
  lamp().UpdateBlinkState(true);
  EXPECT_EQ(beeps(), 1) << "the first lighting beeps at once";
  std::vector<int> toggles;
  bool state = lamp().BlinkState;
  // Toggles fall near frames 30, 60, 90 and 120, so 125 frames hold four of them and end well
  // before a fifth.
  for (int frame = 1; frame <= 125; ++frame) {
    t.Step();
    ASSERT_EQ(lit(), lamp().BlinkState);
    if (lamp().BlinkState != state) toggles.push_back(frame);
    state = lamp().BlinkState;
  }
  ASSERT_EQ(toggles.size(), 4u);
  // Adding 0.01f again and again is not exact, so a toggle may come one frame early or late.
  for (std::size_t i = 1; i < toggles.size(); ++i) EXPECT_NEAR(toggles[i] - toggles[i - 1], 30, 1);
  EXPECT_EQ(beeps(), 3) << "two more lightings in four toggles";
}

TEST_F(Blinker, ALampThatIsNotBlinkingStaysDarkAndSilent) {
  lamp().MyDelay = 0.05f;
  // DoingBlink is still false here, so asking for the lit state must have no effect.
  lamp().UpdateBlinkState(true);
  for (int i = 0; i < 30; ++i) {
    t.Step();
    ASSERT_FALSE(lamp().BlinkState);
    ASSERT_FALSE(lit());
  }
  EXPECT_EQ(beeps(), 0);
}

TEST_F(Blinker, AZeroDelayTogglesEveryFrame) {
  lamp().MyDelay = 0;
  lamp().DoingBlink = true;
  bool state = lamp().BlinkState;
  for (int i = 0; i < 6; ++i) {
    t.Step();
    ASSERT_NE(lamp().BlinkState, state);
    state = lamp().BlinkState;
  }
  // Six alternating toggles contain three lightings, whichever state they start from.
  EXPECT_EQ(beeps(), 3);
}

}  // namespace
}  // namespace hadal

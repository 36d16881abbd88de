// The comfort option: the emergency light's flicker, the screen swirl and the view's shake all
// still happen with it, but each stays within a fraction of what it does without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/common/ComfortShare.h"
#include "game/common/PlayerOptions.h"
#include "game/player/MyMouseLook.h"
#include "game/sub/TwirlManagerScript.h"
#include "platform/render/Light.h"
#include "platform/render/ScreenSwirl.h"
#include "support/CabinScene.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// The smallest and largest of what `sample` gives over `frames` frames.
struct Span {
  float low = 1e9f, high = -1e9f;
  void Add(float v) {
    low = std::min(low, v);
    high = std::max(high, v);
  }
  float width() const { return high - low; }
};

class Comfort : public ::testing::TestWithParam<bool> {
 protected:
  // Set once the test's engine is made: a new engine starts the options afresh.
  bool comfort() const { return GetParam(); }
};

TEST_P(Comfort, TheFlickerStaysNearTheLightsBrightest) {
  test::TestEngine t;
  t.Open("Flicker", R"({"objects": [{"name": "Lamp", "components": [{"type": "Light"},
      {"type": "FlickerLightScript", "FlickerTime": 0.05, "FlickerRange": [0.2, 0.9],
       "PlaySound": false}]}]})");
  OptionsInForce::current.comfort = comfort();
  const Light& light = *t.world().FindActive("Lamp")->GetComponent<Light>();
  Span span;
  for (int i = 0; i < 300; ++i) {
    t.Step();
    span.Add(light.intensity);
  }
  EXPECT_LE(span.high, 0.9f + 1e-5f);
  if (comfort()) {
    EXPECT_GE(span.low, 0.9f - 0.7f * kComfortFlickerShare - 1e-5f);
  } else {
    EXPECT_GT(span.width(), 0.5f) << "the full flicker drops deep";
  }
}

TEST_P(Comfort, TheSwirlTurnsAFractionAsFar) {
  test::TestEngine t;
  t.Open("Swirl", R"({"objects": [{"name": "PlayerCamera", "components": [
      {"type": "ScreenSwirl"}, {"type": "TwirlManagerScript"}]}]})");
  OptionsInForce::current.comfort = comfort();
  auto& twirl = *t.world().FindActive("PlayerCamera")->GetComponent<TwirlManagerScript>();
  const ScreenSwirl& swirl = *t.world().FindActive("PlayerCamera")->GetComponent<ScreenSwirl>();
  Span span;
  for (int i = 0; i < 200; ++i) {
    twirl.OfferTwirl(40);
    t.Step();
    span.Add(swirl.angle);
  }
  if (comfort()) {
    EXPECT_LE(span.high, 40 * kComfortSwirlShare + 1e-4f);
    EXPECT_GT(span.high, 0) << "calmed, not gone";
  } else {
    EXPECT_GT(span.high, 40 * 0.5f);
  }
}

TEST_P(Comfort, TheShakeMovesTheViewAFractionAsFar) {
  test::Cabin cabin;
  cabin.Step();  // past the one-frame opening pause
  OptionsInForce::current.comfort = comfort();
  MyMouseLook& look = cabin.Comp<MyMouseLook>("PlayerCamera");
  look.RumbleDecrease = 0;
  look.RumbleAmount = 4;
  float largest = 0, total = 0;
  Vec3 before = look.rotationstorage;
  for (int i = 0; i < 120; ++i) {
    cabin.Step();
    const Vec3 now = look.rotationstorage;
    const float step = std::max(std::fabs(now.x - before.x), std::fabs(now.y - before.y));
    largest = std::max(largest, step);
    total += step;
    before = now;
  }
  EXPECT_GT(total, 0) << "calmed, not gone";
  // At most one physics step falls in a frame here, each moving each angle at most the shake.
  if (comfort()) {
    EXPECT_LE(largest, 4 * kComfortShakeShare + 1e-4f);
  } else {
    EXPECT_GT(largest, 4 * 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(OffAndOn, Comfort, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ComfortOn" : "ComfortOff"; });

}  // namespace
}  // namespace hadal

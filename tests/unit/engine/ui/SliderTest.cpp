// Slider values and their change notifications: range, whole numbers, a change only when the
// value moves, listeners that come and go, and calls bound in scene data.
#include <gtest/gtest.h>

#include "engine/core/ObjectDiagnostics.h"
#include "engine/core/WorldControl.h"
#include "platform/ui/Slider.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// A component whose declared operation a scene-bound call can reach.
class SliderWatcher : public Component {
  HADAL_COMPONENT(SliderWatcher)
 public:
  int changes = 0;
  // Starts at a value no call in the scene passes, so a 7 read later can only come from the bound
  // call.
  float last = -1;
  void Changed() { ++changes; }
  void Took(float v) { last = v; }
  // The names given here are the part after the dot in a scene call, as in "SliderWatcher.Took";
  // renaming one breaks the scene text below.
  static void Declare(Declaration<SliderWatcher>& d) {
    d.operation("Changed", &SliderWatcher::Changed).operation("Took", &SliderWatcher::Took);
  }
};
HADAL_REGISTER_COMPONENT(SliderWatcher);

// Sensitivity lists its value before its range and Fov lists it after, so both orders are covered.
// Took is bound with a fixed argument of 7, which lets a test tell it from the slider's own value.
const char* kSliders = R"({"objects": [
  {"name": "Watcher", "components": [{"type": "SliderWatcher"}]},
  {"name": "Sensitivity", "components": [{"type": "Slider", "value": 3, "minValue": 0.5,
     "maxValue": 10, "onValueChanged": [{"target": "Watcher", "call": "SliderWatcher.Changed"},
                                         {"target": "Watcher", "call": "SliderWatcher.Took",
                                          "args": [7]}]}]},
  {"name": "Fov", "components": [{"type": "Slider", "minValue": 40, "maxValue": 100,
     "wholeNumbers": true, "value": 65}]}
]})";

class SliderTest : public ::testing::Test {
 protected:
  void SetUp() override { t.Open("S", kSliders); }
  Slider& S(const char* name) { return *t.world().FindActive(name)->GetComponent<Slider>(); }
  SliderWatcher& watcher() {
    return *t.world().FindActive("Watcher")->GetComponent<SliderWatcher>();
  }
  test::TestEngine t;
};

TEST_F(SliderTest, SceneValueGivenBeforeItsRangeIsKept) {
  // The 3 is read before minValue and maxValue are known, so it must not be cut to whatever range
  // holds at that moment.
  EXPECT_FLOAT_EQ(S("Sensitivity").value(), 3);
  EXPECT_FLOAT_EQ(S("Fov").value(), 65);
  EXPECT_EQ(watcher().changes, 0);  // loading is no change
}

// A value to set on Fov, which starts at 65 with whole numbers from 40 to 100, the value it should
// then hold, and how many times a listener should be called.
struct SetCase {
  float set;
  float expected;
  int notifications;
};

class SliderSet : public SliderTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SliderSet, ClampsRoundsAndNotifiesOnlyOnChange) {
  Slider& fov = S("Fov");
  std::vector<float> heard;
  fov.AddListener([&](float v) { heard.push_back(v); });
  fov.SetValue(GetParam().set);
  EXPECT_FLOAT_EQ(fov.value(), GetParam().expected);
  // The count is asserted first, so the check below reads heard[0] only when a notification was
  // expected and came.
  ASSERT_EQ(static_cast<int>(heard.size()), GetParam().notifications);
  if (!heard.empty()) {
    // Listeners get the corrected value, not the one asked for: setting 89.6 reports 90.
    EXPECT_FLOAT_EQ(heard[0], GetParam().expected);
  }
}

// 89.6 rounds to 90 and notifies, while 65.2 rounds to the 65 already held and stays silent. 500
// and -3 are cut to the ends, 100 and 40, and each counts as one change.
INSTANTIATE_TEST_SUITE_P(Values, SliderSet,
                         ::testing::Values(SetCase{90, 90, 1}, SetCase{89.6f, 90, 1},
                                           SetCase{65.2f, 65, 0}, SetCase{65, 65, 0},
                                           SetCase{500, 100, 1}, SetCase{-3, 40, 1}));

TEST_F(SliderTest, SceneBoundCallsRunOnEveryChange) {
  S("Sensitivity").SetValue(2.37f);
  EXPECT_EQ(watcher().changes, 1);
  // Took receives the 7 written in the scene, not the slider's new value of 2.37.
  EXPECT_FLOAT_EQ(watcher().last, 7);
  // The value moves to 4, but neither bound call runs, so the counter stays at 1.
  S("Sensitivity").SetValueWithoutNotify(4);
  EXPECT_EQ(watcher().changes, 1);
  EXPECT_FLOAT_EQ(S("Sensitivity").value(), 4);
}

TEST_F(SliderTest, ARemovedListenerHearsNothingMore) {
  Slider& s = S("Sensitivity");
  int a = 0, b = 0;
  // The id returned here is the handle for removal; the second listener's id is not kept because
  // that listener stays.
  const int ida = s.AddListener([&](float) { ++a; });
  s.AddListener([&](float) { ++b; });
  s.SetValue(5);
  s.RemoveListener(ida);
  // Only the second listener is left for this change, which gives a = 1 and b = 2.
  s.SetValue(6);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  // The two calls bound in the scene to this slider are not part of the count; it covers only
  // listeners added by code.
  EXPECT_EQ(ObjectDiagnostics::ListenerCount(s), 1);
}

TEST_F(SliderTest, AListenerThatSetsTheValueAgainSettles) {
  // A step correction writes the value from inside its own notification.
  Slider& s = S("Sensitivity");
  float previous = s.value();
  int runs = 0;
  // Setting 3.2 runs this with previous = 3, so it sets 4. That change runs it again, still with
  // previous = 3, and it asks for 4 once more. The slider already holds 4, so no third run
  // follows, and both runs leave previous at 4.
  s.AddListener([&](float v) {
    ++runs;
    s.SetValue(v < previous ? previous - 1 : previous + 1);
    previous = s.value();
  });
  s.SetValue(3.2f);
  EXPECT_FLOAT_EQ(s.value(), 4);
  EXPECT_EQ(runs, 2);  // the nested run finds the value it would set and stops there
}

TEST_F(SliderTest, NormalizedValueFollowsTheRange) {
  Slider& fov = S("Fov");
  // Half of the range from 40 to 100 is 40 + 0.5 * 60 = 70. That is already a whole number, so
  // rounding does not disturb the value read back below.
  fov.SetNormalizedValue(0.5f);
  EXPECT_FLOAT_EQ(fov.value(), 70);
  EXPECT_FLOAT_EQ(fov.normalizedValue(), 0.5f);
}

// Stands outside the fixture because its scene is meant to fail while loading, so the engine
// starts without the shared sliders.
TEST(SliderScene, ACallToAnUnknownOperationIsALoadError) {
  test::TestEngine t;
  t.world().scenes().AddSceneText("S", R"({"objects": [{"name": "X", "components": [
    {"type": "Slider", "onValueChanged": [{"target": "X", "call": "Slider.Explode"}]}]}]})");
  WorldControl(t.world()).LoadSceneNow("S");
  const auto logged = t.Logged();
  ASSERT_FALSE(logged.empty());
  // The message names both the component and the missing operation, so the scene's author can find
  // the call.
  EXPECT_NE(logged.back().find("Slider has no operation \"Explode\""), std::string::npos)
      << logged.back();
}

}  // namespace
}  // namespace hadal

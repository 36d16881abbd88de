// The two fades: FadeInCanvasGroup fades its group out after a pause in game time;
// FadeOutCanvas fades its group in over a third of a second of real time.
#include <gtest/gtest.h>

#include "engine/core/ObjectDiagnostics.h"
#include "game/common/FadeInCanvasGroup.h"
#include "game/common/FadeOutCanvas.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

TEST(FadeInCanvasGroup, WaitsOutThePauseThenFadesToZeroAndResetShowsAgain) {
  test::TestEngine t(0.1f);
  t.Open("F", R"({"objects": [{"name": "Prompt", "components": [
      {"type": "UIGroup", "alpha": 1},
      {"type": "FadeInCanvasGroup", "FadeSpeed": 2, "InitialPause": 0.5}]}]})");
  auto* g = t.world().FindActive("Prompt")->GetComponent<UIGroup>();
  auto* f = t.world().FindActive("Prompt")->GetComponent<FadeInCanvasGroup>();
  t.Step(5);  // the pause: 0.5 s of frame time
  EXPECT_FLOAT_EQ(g->alpha, 1.0f);
  t.Step(1);
  EXPECT_NEAR(g->alpha, 0.8f, 1e-5);
  t.Step(10);
  EXPECT_FLOAT_EQ(g->alpha, 0.0f);  // never below 0
  f->ResetThis();
  EXPECT_FLOAT_EQ(g->alpha, 1.0f);
  EXPECT_FLOAT_EQ(f->PauseTimer, 0.0f);
  t.Step(5);
  EXPECT_FLOAT_EQ(g->alpha, 1.0f);
}

TEST(FadeInCanvasGroup, FrozenTimeHoldsTheFade) {
  test::TestEngine t(0.1f);
  t.Open("F", R"({"objects": [{"name": "Prompt", "components": [
      {"type": "UIGroup", "alpha": 1}, {"type": "FadeInCanvasGroup", "FadeSpeed": 2}]}]})");
  t.world().time().setTimeScale(0);
  t.Step(10);
  EXPECT_FLOAT_EQ(t.world().FindActive("Prompt")->GetComponent<UIGroup>()->alpha, 1.0f);
}

TEST(FadeOutCanvas, ReachesExactlyOneInAThirdOfASecondEvenWhenFrozen) {
  test::TestEngine t(1.0f / 30);
  t.Open("F", R"({"objects": [{"name": "Loading", "active": false, "components": [
      {"type": "UIGroup", "alpha": 0}, {"type": "FadeOutCanvas"}]}]})");
  t.world().time().setTimeScale(0);
  SceneObject* screen = t.world().FindIncludingInactive("Loading");
  screen->SetActive(true);
  auto* g = screen->GetComponent<UIGroup>();
  t.Step(5);
  EXPECT_GT(g->alpha, 0.0f);
  EXPECT_LT(g->alpha, 1.0f);
  t.Step(6);  // 11 frames of 1/30 s: past a third of a second
  EXPECT_FLOAT_EQ(g->alpha, 1.0f);
  EXPECT_EQ(ObjectDiagnostics::RoutineCount(*screen->GetComponent<FadeOutCanvas>()), 0u);
}

}  // namespace
}  // namespace hadal

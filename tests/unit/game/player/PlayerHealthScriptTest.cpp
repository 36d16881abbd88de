// The player's health: damage, the overlay and sound, and the one death at 0 or below.
#include <gtest/gtest.h>

#include "game/common/FadeInCanvasGroup.h"
#include "game/events/MonsterModelScript.h"
#include "game/events/MonsterModelTriggerScript.h"
#include "game/player/PlayerHealthScript.h"
#include "game/sub/SubController.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UIGroup.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// Puts the player's health in one small scene with the sub's controller, so a death is judged by
// what the player would see and hear. The tests call TakeDamage, which changes health, overlay and
// sound at once, then step the engine, because the death at 0 or below starts on a physics step. A
// strike of the hull is played by calling DoDeath on the sub directly. Results are read from the
// health value, the sub's Dead flag, the two UI groups, the death text and the sounds' play
// counts.
class Health : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hull and the fire have separate sounds and separate words, so play counts and text tell
    // which death was staged. DeadWaitTime is 100, far beyond the 0.62 s (31 frames of 0.02 s)
    // that the longest test here runs.
    t.Open("H", R"({"objects": [
      {"name": "FakeSub", "tag": "FakeSubTag", "components": [
        {"type": "SubController", "SubDieSound": "DieSound", "DeadWaitTime": 100,
         "DeadText": "DeadScreen/Text", "FireDeathText": "LOST TO THE FIRE",
         "FireDieSound": "BurnSound"}]},
      {"name": "DeadScreen", "components": [{"type": "UIGroup", "alpha": 0}], "children": [
        {"name": "Text", "components": [{"type": "TextElement", "text": "HULL BREACH"}]}]},
      {"name": "Player", "tag": "Player", "components": [
        {"type": "PlayerHealthScript", "CurrentHealth": 10, "DamageGroup": "DamageOverlay",
         "DamageSound": "Ouch"}]},
      {"name": "DamageOverlay", "components": [{"type": "UIGroup", "alpha": 0},
        {"type": "FadeInCanvasGroup", "FadeSpeed": 5, "InitialPause": 0.1}]},
      {"name": "Ouch", "components": [{"type": "AudioSource"}]},
      {"name": "DieSound", "components": [{"type": "AudioSource"}]},
      {"name": "BurnSound", "components": [{"type": "AudioSource"}]},
      {"name": "Creature", "components": [{"type": "MonsterModelScript"}]},
      {"name": "MonsterModelTrigger", "components": [
        {"type": "MonsterModelTriggerScript", "ModelScript": "Creature"}]}]})");
    t.Step();
    health = t.world().FindActive("Player")->GetComponent<PlayerHealthScript>();
    sub = t.world().FindActive("FakeSub")->GetComponent<SubController>();
  }
  // Neither lookup is checked, so the name must belong to an active object that carries an
  // AudioSource.
  int Plays(const char* name) {
    return t.Plays(*t.world().FindActive(name)->GetComponent<AudioSource>());
  }

  test::TestEngine t{0.02f};  // one physics step a frame
  PlayerHealthScript* health = nullptr;
  SubController* sub = nullptr;
};

TEST_F(Health, DamageLowersHealthFlashesTheOverlayAndPlaysTheSound) {
  health->TakeDamage(3);
  EXPECT_FLOAT_EQ(health->CurrentHealth, 7);
  auto* overlay = t.world().FindActive("DamageOverlay")->GetComponent<UIGroup>();
  EXPECT_EQ(overlay->alpha, 1.0f);
  EXPECT_EQ(Plays("Ouch"), 1);
  // 30 frames are 0.6 s, which leaves 0.5 s for the fade after the overlay's 0.1 s pause.
  t.Step(30);
  EXPECT_EQ(overlay->alpha, 0.0f);  // faded out again after its pause
  EXPECT_FALSE(sub->Dead);
}

TEST_F(Health, DamageOfZeroStillFlashesAndSounds) {
  // An amount of 0 is not filtered out: the flash and the sound follow from the call, not from
  // health lost.
  health->TakeDamage(0);
  EXPECT_FLOAT_EQ(health->CurrentHealth, 10);
  EXPECT_EQ(t.world().FindActive("DamageOverlay")->GetComponent<UIGroup>()->alpha, 1.0f);
  EXPECT_EQ(Plays("Ouch"), 1);
}

TEST_F(Health, ExactlyZeroStartsTheDeathOnTheNextPhysicsStep) {
  // 10 - 10 is exactly 0, the edge that still counts as dead. TakeDamage itself leaves Dead alone,
  // hence the check before the step.
  health->TakeDamage(10);
  EXPECT_FALSE(sub->Dead);
  t.Step();
  EXPECT_TRUE(sub->Dead);
  EXPECT_EQ(Plays("BurnSound"), 1);
}

// The flames kill the pilot, not the sea: the screen and the sound say so, and the hull's
// breach is neither shown nor heard.
TEST_F(Health, AFireDeathIsToldAsTheFiresNotAsAHullBreach) {
  health->TakeDamage(50);
  t.Step();
  ASSERT_TRUE(sub->Dead);
  EXPECT_EQ(t.world().FindActive("DeadScreen")->GetComponent<UIGroup>()->alpha, 1.0f);
  EXPECT_EQ(t.world().FindActive("DeadScreen/Text")->GetComponent<TextElement>()->text,
            "LOST TO THE FIRE");
  EXPECT_EQ(Plays("BurnSound"), 1);
  EXPECT_EQ(Plays("DieSound"), 0);
}

TEST_F(Health, AHullStrikeKeepsTheHullsWords) {
  // No step is needed here: DoDeath sets the screen and plays the sound within the call, whatever
  // the health is.
  sub->DoDeath();
  EXPECT_EQ(t.world().FindActive("DeadScreen/Text")->GetComponent<TextElement>()->text,
            "HULL BREACH");
  EXPECT_EQ(Plays("DieSound"), 1);
  EXPECT_EQ(Plays("BurnSound"), 0);
}

TEST_F(Health, TwoHitsInOneStepBothCountAndTheDeathStartsOnce) {
  health->TakeDamage(6);
  // 10 - 6 = 4, then 4 - 6 = -2. The second hit still counts because no physics step has started
  // the death yet.
  health->TakeDamage(6);
  EXPECT_FLOAT_EQ(health->CurrentHealth, -2);
  // Health stays below 0 for all five steps, so a death started anew on each would raise the play
  // count above 1.
  t.Step(5);
  EXPECT_TRUE(sub->Dead);
  EXPECT_EQ(Plays("BurnSound"), 1);
}

TEST_F(Health, DamageAfterDeathIsIgnored) {
  health->TakeDamage(50);
  t.Step();
  ASSERT_TRUE(sub->Dead);
  health->TakeDamage(5);
  // 10 - 50 = -40, and the later hit of 5 does not make it -45.
  EXPECT_FLOAT_EQ(health->CurrentHealth, -40);
  EXPECT_EQ(Plays("Ouch"), 1);
}

// From the breach on the end screen is certain to follow: neither the cabin's flames nor a
// last strike of the hull may put the death screen in its place. Before the breach both kill.
struct EndingCase {
  // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  bool breach;         // the creature has broken in
  bool finalSequence;  // the end screen is up
  bool dies;
};

// Health already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class HealthInTheEnding : public Health, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(HealthInTheEnding, NothingKillsThePlayerOnceTheEndingIsUnderWay) {
  const EndingCase& c = GetParam();
  // Both flags are set before the damage, since TakeDamage itself must refuse the hit: health
  // stays 10 and no sound plays. Each later case sets just one flag, showing that either is
  // enough.
  t.world().FindActive("Creature")->GetComponent<MonsterModelScript>()->amactive = c.breach;
  t.world()
      .FindActive("MonsterModelTrigger")
      ->GetComponent<MonsterModelTriggerScript>()
      ->DoingFinalSequence = c.finalSequence;
  health->TakeDamage(50);
  t.Step(3);
  EXPECT_EQ(sub->Dead, c.dies) << "the fire";
  EXPECT_EQ(health->CurrentHealth, c.dies ? -40 : 10);
  EXPECT_EQ(Plays("Ouch"), c.dies ? 1 : 0);
  // In the first case the fire has already killed the player, yet the hull's sound is still
  // expected: an earlier death does not make DoDeath do nothing.
  sub->DoDeath();
  EXPECT_EQ(sub->Dead, c.dies) << "the hull";
  EXPECT_EQ(Plays("DieSound"), c.dies ? 1 : 0);
  EXPECT_EQ(t.world().FindActive("DeadScreen")->GetComponent<UIGroup>()->alpha, c.dies ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Phases, HealthInTheEnding,
                         ::testing::Values(EndingCase{"BeforeTheBreach", false, false, true},
                                           EndingCase{"AfterTheBreach", true, false, false},
                                           EndingCase{"DuringTheEndScreen", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hadal

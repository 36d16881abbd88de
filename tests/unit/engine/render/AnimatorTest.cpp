// Animation triggers by name: a button's push moves it in and back, a restart begins from the
// rest pose, and an unknown name changes nothing.
#include <gtest/gtest.h>

#include "engine/core/ObjectDiagnostics.h"
#include "engine/core/WorldControl.h"
#include "platform/render/Animator.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// Plays an animator's clips at a fixed step of 0.02 s and reads the object's local transform to
// see where they have brought it. A key's position is an offset from the rest pose: with z resting
// at 1, the push peaks at 1.02. A key that names no part stands for the rest pose itself, which is
// how DoPush comes back. The failing cases are read from the engine's log.
const char* kButton = R"({"objects": [
  {"name": "Shutter", "position": [1, 1, 1], "components": [{"type": "Animator", "clips": [
    {"name": "DoPush", "keys": [{"time": 0}, {"time": 0.1, "position": [0, 0, 0.02],
       "scale": [1, 1, 0.5]}, {"time": 0.2}]},
    {"name": "Spin", "loop": true, "keys": [{"time": 0}, {"time": 1, "rotation": [0, 0, 90]}]}
  ]}]}
]})";

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override { t.Open("A", kButton); }
  SceneObject& Button() { return *t.world().FindActive("Shutter"); }
  Animator& Anim() { return *Button().GetComponent<Animator>(); }
  test::TestEngine t{0.02f};
};

TEST_F(AnimatorTest, PushMovesInAndComesBack) {
  Anim().SetTrigger("DoPush");
  EXPECT_TRUE(Anim().isPlaying());
  t.Step(5);  // 0.1 s: pushed all the way
  EXPECT_NEAR(Button().transform().localPosition().z, 1.02f, 1e-4f);
  EXPECT_NEAR(Button().transform().localScale().z, 0.5f, 1e-4f);
  // Eleven steps make 0.22 s, past the last key at 0.2, so the clip has ended as well as come
  // back.
  t.Step(6);
  EXPECT_FALSE(Anim().isPlaying());
  EXPECT_NEAR(Button().transform().localPosition().z, 1, 1e-4f);
  EXPECT_NEAR(Button().transform().localScale().z, 1, 1e-4f);
  EXPECT_EQ(ObjectDiagnostics::TriggerCount(Anim()), 1);
  EXPECT_EQ(ObjectDiagnostics::LastTrigger(Anim()), "DoPush");
}

TEST_F(AnimatorTest, ARestartBeginsFromTheRestPose) {
  Anim().SetTrigger("DoPush");
  t.Step(3);
  // Triggered again at 0.06 s, with the object partly pushed in. If that pose were taken as the
  // new rest, the offsets would stack and the peak five steps later would lie beyond 1.02.
  Anim().SetTrigger("DoPush");
  t.Step(5);
  EXPECT_NEAR(Button().transform().localPosition().z, 1.02f, 1e-4f);
  t.Step(10);
  EXPECT_NEAR(Button().transform().localPosition().z, 1, 1e-4f);
}

TEST_F(AnimatorTest, ALoopKeepsGoingUntilStopped) {
  Anim().SetTrigger("Spin");
  // The clip lasts 1 s, so this is halfway through the second round: half of 90 degrees.
  t.Step(75);  // 1.5 s
  EXPECT_TRUE(Anim().isPlaying());
  EXPECT_NEAR(Button().transform().localEulerAngles().z, 45, 1e-2f);
  // Stop puts the rest pose back at once; no step runs before the check.
  Anim().Stop();
  EXPECT_NEAR(Button().transform().localEulerAngles().z, 0, 1e-2f);
}

TEST_F(AnimatorTest, AnUnknownTriggerIsLoggedAndIgnored) {
  // Takes out what opening the scene logged, so that the one message counted below comes from the
  // trigger.
  t.Logged();
  Anim().SetTrigger("DoPull");
  EXPECT_FALSE(Anim().isPlaying());
  EXPECT_EQ(ObjectDiagnostics::TriggerCount(Anim()), 0);
  const auto logged = t.Logged();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("no clip \"DoPull\""), std::string::npos);
}

TEST(AnimatorScene, AKeyWithAnUnknownPartIsALoadError) {
  test::TestEngine t;
  t.world().scenes().AddSceneText("A", R"({"objects": [{"name": "B", "components": [
    {"type": "Animator", "clips": [{"name": "X", "keys": [{"time": 0, "colour": [1, 1, 1]}]}]}]}]})");
  WorldControl(t.world()).LoadSceneNow("A");
  const auto logged = t.Logged();
  ASSERT_FALSE(logged.empty());
  EXPECT_NE(logged.back().find("no \"colour\""), std::string::npos) << logged.back();
}

}  // namespace
}  // namespace hadal

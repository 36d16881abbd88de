// Checkpoints: the start-up delay, one save per crossing, what the save holds and where a
// continued game puts the sub.
#include <gtest/gtest.h>

#include "engine/core/WorldControl.h"
#include "game/core/AndroidMounter.h"
#include "game/core/CheckpointTriggerScript.h"
#include "game/core/PersistScript.h"
#include "game/core/SaveLoadManagerScript.h"
#include "game/sub/SubController.h"
#include "platform/ui/UIGroup.h"
#include "support/MountedGame.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// Drives a sub through two checkpoint volumes frame by frame and checks when a save is written and
// what it holds. The game is booted through the storage mount, so a save shows up as text in the
// static cachedProgress, which the tests clear to detect a further one. Opening the scene again
// with DoLoad set plays the part of a continued game. With frames of 0.02 s, the checkpoints'
// start-up delay of one second takes 50 frames.
constexpr float kDt = 0.02f;

// Two checkpoint volumes across the sub's path along +z; the sub starts inside the first.
const char* kScene = R"({"objects": [
  {"name": "GameManager", "components": [
    {"type": "GameManagerScript", "PersistTemplate": "PersistTemplate"},
    {"type": "SaveLoadManagerScript"}]},
  {"name": "CheckpointPrompt", "components": [{"type": "UIGroup", "alpha": 0},
    {"type": "FadeInCanvasGroup", "FadeSpeed": 1, "InitialPause": 1}]},
  {"name": "FakeSub", "tag": "FakeSubTag", "position": [0, -2, 0], "components": [
    {"type": "SubController", "MaxMoveSpeed": 1, "MaxRotSpeed": 1},
    {"type": "Body", "motion": "kinematic"}, {"type": "SphereCollider", "radius": 0.5}]},
  {"name": "Diver", "tag": "Untagged", "position": [0, -2, -30], "components": [
    {"type": "Body", "motion": "kinematic"}, {"type": "SphereCollider", "radius": 0.5}]},
  {"name": "Start", "layer": 2, "position": [1, 0, 0], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [6, 10, 2]}, {"type": "CheckpointTriggerScript"}]},
  {"name": "Ridge", "layer": 2, "position": [3, 5, 20], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [10, 20, 2]}, {"type": "CheckpointTriggerScript"}]}
]})";

class Checkpoints : public ::testing::Test {
 protected:
  void SetUp() override {
    // The mount has to be up before the main scene opens, since the tests read saves from its
    // cache.
    test::BootThroughMount(t, kScene);
    Open(false);
  }
  // DoLoad is set between loading the scene and its first frame, because that frame acts on it.
  // PERSIST is looked up anew each time, after the load.
  void Open(bool withLoad) {
    WorldControl(t.world()).LoadSceneNow("MainScene");
    t.world().FindActive("PERSIST")->GetComponent<PersistScript>()->DoLoad = withLoad;
    t.Step();
  }
  SubController& sub() { return *t.world().FindActive("FakeSub")->GetComponent<SubController>(); }
  Transform& subAt() { return sub().transform(); }
  CheckpointTriggerScript& checkpoint(const char* name) {
    return *t.world().FindActive(name)->GetComponent<CheckpointTriggerScript>();
  }
  // Moves the sub by steps of 0.2 along z until it has gone `distance`.
  void Travel(SceneObject& o, float distance) {
    // Each step is also a frame, so moving uses up game time: 2 units take about 10 frames or 0.2
    // s, 20 units about 2 s. Small steps make sure the volumes, which are 2 deep, are not jumped
    // over.
    const float step = distance > 0 ? 0.2f : -0.2f;
    for (float gone = 0; std::abs(gone) < std::abs(distance); gone += step) {
      o.transform().setPosition(o.transform().position() + Vec3{0, 0, step});
      t.Step();
    }
  }
  // Parses the cached text, so callers first assert that it is not empty.
  SaveLoadManagerScript::SaveDataClass Saved() {
    return SaveLoadManagerScript::Deserialize<SaveLoadManagerScript::SaveDataClass>(
        AndroidMounter::cachedProgress);
  }

  test::TestEngine t{kDt};
};

TEST_F(Checkpoints, NothingIsSavedInTheFirstSecondNorWhileTheSubStaysInside) {
  // Open has already run one frame, so 0.98 s of the delay is left.
  EXPECT_FLOAT_EQ(checkpoint("Start").SaveDelay, 1 - kDt);
  t.Step(100);
  EXPECT_EQ(checkpoint("Start").SaveDelay, 0.0f) << "never below 0";
  EXPECT_TRUE(AndroidMounter::cachedProgress.empty()) << "volumes only report entries";
  EXPECT_FALSE(checkpoint("Start").MyData.Did);
}

TEST_F(Checkpoints, ASubCrossingEarlyOnlySavesWhenItLeavesAndEntersAgainAfterTheDelay) {
  // Start reaches to z = 1 and the sub's radius is 0.5, so at z = 2 it is fully outside. The 50
  // frames that follow let the delay run out there, and the way back is then a new entry.
  Travel(*t.world().FindActive("FakeSub"), 2);  // leaves within the first second
  EXPECT_TRUE(AndroidMounter::cachedProgress.empty());
  t.Step(50);
  Travel(*t.world().FindActive("FakeSub"), -2);
  EXPECT_FALSE(AndroidMounter::cachedProgress.empty());
  EXPECT_TRUE(checkpoint("Start").MyData.Did);
}

TEST_F(Checkpoints, ACrossingSavesTheCheckpointsXZWithTheSubsHeightAndHeadingAndShowsThePrompt) {
  subAt().setLocalEulerAngles({0, 33, 0});
  t.Step(60);
  Travel(*t.world().FindActive("FakeSub"), 20);
  ASSERT_FALSE(AndroidMounter::cachedProgress.empty());
  // The sub remembers the checkpoint's full position, height 5 included. Only the saved record
  // replaces the height with the sub's own -2.
  EXPECT_EQ(sub().LastCheckpointPosition, (Vec3{3, 5, 20}));
  const auto saved = Saved();
  ASSERT_TRUE(saved.Data.count("Fake_Sub"));
  const auto record = std::any_cast<SubController::SubData>(saved.Data.at("Fake_Sub"));
  EXPECT_FLOAT_EQ(record.MyPosX, 3);
  EXPECT_FLOAT_EQ(record.MyPosY, -2);
  EXPECT_FLOAT_EQ(record.MyPosZ, 20);
  EXPECT_NEAR(record.MyRotY, 33, 1e-3);
  // The prompt starts at alpha 0 and is set to 1 by the save. The sub touches Ridge at about z =
  // 18.5, so only a few frames pass before z = 20, well within the one second pause before the
  // fade.
  EXPECT_FLOAT_EQ(t.world().FindActive("CheckpointPrompt")->GetComponent<UIGroup>()->alpha, 1.0f);
  EXPECT_EQ(saved.Data.size(), 1u) << "checkpoints themselves are not save objects";
}

TEST_F(Checkpoints, CrossingTheSameCheckpointTwiceInOneRunSavesOnce) {
  t.Step(60);
  // Ridge spans z = 19 to 21, so at 22 the sub is through and out. Going back 4 and forward 4
  // crosses the whole volume twice more, and the cleared cache would show any save.
  Travel(*t.world().FindActive("FakeSub"), 22);
  ASSERT_FALSE(AndroidMounter::cachedProgress.empty());
  AndroidMounter::cachedProgress.clear();
  Travel(*t.world().FindActive("FakeSub"), -4);
  Travel(*t.world().FindActive("FakeSub"), 4);
  EXPECT_TRUE(AndroidMounter::cachedProgress.empty());
}

TEST_F(Checkpoints, OnlyTheSubSetsOffACheckpoint) {
  t.Step(60);
  // From z = -30 to 22 the diver passes through both volumes, with the same body and collider as
  // the sub but without its tag.
  Travel(*t.world().FindActive("Diver"), 52);
  EXPECT_TRUE(AndroidMounter::cachedProgress.empty());
  EXPECT_FALSE(checkpoint("Ridge").MyData.Did);
}

TEST_F(Checkpoints, AContinuedGameStartsAtTheCheckpointWithTheSavedHeadingAndIsArmedAgain) {
  subAt().setLocalEulerAngles({0, 250, 0});
  t.Step(60);
  Travel(*t.world().FindActive("FakeSub"), 20);
  ASSERT_FALSE(AndroidMounter::cachedProgress.empty());
  Open(true);
  EXPECT_NEAR(subAt().position().x, 3, 1e-4);
  EXPECT_NEAR(subAt().position().y, -2, 1e-4);
  EXPECT_NEAR(subAt().position().z, 20, 1e-4);
  EXPECT_NEAR(subAt().localEulerAngles().y, 250, 1e-3);
  EXPECT_FALSE(checkpoint("Ridge").MyData.Did) << "Did is never stored";
  const std::string first = AndroidMounter::cachedProgress;
  AndroidMounter::cachedProgress.clear();
  // Two seconds, well past the new delay, with the sub standing inside Ridge.
  t.Step(100);
  EXPECT_TRUE(AndroidMounter::cachedProgress.empty()) << "starting inside does not save again";
  // Out to z = 23 and back in. The reopened scene has a new checkpoint with Did false, so this
  // entry saves.
  Travel(*t.world().FindActive("FakeSub"), 3);
  Travel(*t.world().FindActive("FakeSub"), -3);
  EXPECT_FALSE(AndroidMounter::cachedProgress.empty()) << "crossed again after a continue";
}

TEST_F(Checkpoints, AFailedLoadKeepsTheStartUpStateAndIsNotRetried) {
  // The record is a number where an object is expected, so the load fails.
  AndroidMounter::cachedProgress = "{\"Data\": {\"Fake_Sub\": 12}}";
  // Takes out what was logged so far, so that the count at the end covers only this load.
  t.Logged();
  Open(true);
  EXPECT_EQ(subAt().position(), (Vec3{0, -2, 0}));
  // DoLoad is cleared even when the load fails, which is why the ten frames below add no second
  // message.
  EXPECT_FALSE(t.world().FindActive("PERSIST")->GetComponent<PersistScript>()->DoLoad);
  t.Step(10);
  EXPECT_EQ(t.Logged().size(), 1u);
}

}  // namespace
}  // namespace hadal

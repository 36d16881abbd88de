// The sub's sound channels: the motor and water levels, the cabin soundscape and the outside
// sounds re-placed around the cabin's centre.
#include <gtest/gtest.h>

#include "game/common/CaptionScript.h"
#include "game/sub/InteriorSoundscapeScript.h"
#include "game/sub/RemoteSoundScript.h"
#include "game/sub/SubSoundScript.h"
#include "platform/audio/AudioSource.h"
#include "support/SubTestSupport.h"

namespace hadal {
namespace {

using test::Get;

// `pitch` and `volume` are what the source must end up with for the level and the two ranges.
struct LevelCase {
  float level;
  Vec2 pitchRange;
  Vec2 volumeRange;
  float pitch;
  float volume;
};

class MotorSoundChannel : public ::testing::TestWithParam<LevelCase> {};

// Levels outside 0..1 act as the nearest end; a falling range lowers as the level rises.
TEST_P(MotorSoundChannel, MapsItsLevelOntoPitchAndVolume) {
  const LevelCase& c = GetParam();
  test::TestEngine t(0.02f);
  t.Open("Motor", R"({"objects": [{"name": "Motor", "components": [
      {"type": "AudioSource", "clip": "MotorHum", "loop": true, "playOnAwake": true},
      {"type": "SubSoundScript"}]}]})");
  auto& sound = Get<SubSoundScript>(t, "Motor");
  sound.PitchRange = c.pitchRange;
  sound.VolumeRange = c.volumeRange;
  sound.SetIndex(c.level);
  t.Step(2);
  const auto& source = Get<AudioSource>(t, "Motor");
  EXPECT_NEAR(source.pitch, c.pitch, 1e-6);
  EXPECT_NEAR(source.volume, c.volume, 1e-6);
  // The one play comes from playOnAwake; changing the level must not add to it.
  EXPECT_EQ(t.Plays(source), 1) << "the channel never starts or stops its source";
}

INSTANTIATE_TEST_SUITE_P(Levels, MotorSoundChannel,
                         ::testing::Values(LevelCase{0.5f, {0.8f, 1.2f}, {0, 1}, 1.0f, 0.5f},
                                           LevelCase{1.5f, {0.8f, 1.2f}, {0.2f, 0.6f}, 1.2f, 0.6f},
                                           LevelCase{-0.2f, {0.8f, 1.2f}, {0.2f, 0.6f}, 0.8f, 0.2f},
                                           LevelCase{0.25f, {2, 1}, {1, 0}, 1.75f, 0.75f}));

// A 1.8 s creak with pauses of exactly 5 s: the pause counts from the end of each play.
TEST(InteriorSoundscape, PlaysAgainExactlyThePauseAfterEachPlayEnds) {
  test::TestEngine t(0.02f);
  t.Open("Cabin", R"({"objects": [{"name": "Creaks", "components": [
      {"type": "AudioSource", "clip": "Creak"},
      {"type": "InteriorSoundscapeScript", "MyTime": [5, 5]}]}]})");
  // The first frame, in which the first pause begins, is taken outside the loop, so frame numbers
  // in the loop count from there.
  t.Step();
  const auto& source = Get<AudioSource>(t, "Creaks");
  std::vector<int> starts, ends;
  bool playing = false;
  int plays = 0;
  // A play and its pause last 6.8 s, or 340 frames, so starts fall near 250, 590 and 930: 1000
  // frames are just enough for the three asked for below.
  for (int frame = 1; frame <= 1000; ++frame) {
    t.Step();
    // A start shows as a rise in the play count and an end as the source going from playing to
    // silent, each noted with its frame.
    if (t.Plays(source) != plays) starts.push_back(frame);
    plays = t.Plays(source);
    if (playing && !source.isPlaying()) ends.push_back(frame);
    playing = source.isPlaying();
  }
  ASSERT_GE(starts.size(), 3u);
  // 5 s / 0.02 s = 250 frames.
  EXPECT_NEAR(starts[0], 250, 1) << "the first pause starts at the first frame";
  for (std::size_t i = 1; i < starts.size(); ++i)
    EXPECT_NEAR(starts[i] - ends[i - 1], 250, 2) << "pause " << i;
}

// FakeSub and SubCenter stand far apart, so a sound left at its own place would fail the checks.
// The whale lies 10 ahead of the sub and the knock 3 to its right.
const char* kRemoteScene = R"({"objects": [
  {"name": "SubCenter", "position": [0, 1, -50]},
  {"name": "FakeSub", "position": [100, 0, 100]},
  {"name": "Whale", "position": [100, 0, 110], "components": [{"type": "RemoteSoundScript",
     "MaxRange": 80, "MinRange": 4, "MyClip": "Creak", "MyVolume": 0.6,
     "AudioTemplate": "RemoteAudio"}]},
  {"name": "Knock", "position": [103, 0, 100], "components": [{"type": "RemoteSoundScript",
     "MaxRange": 30, "MinRange": 2, "MyClip": "HullImpact", "MyVolume": 1,
     "AudioTemplate": "RemoteAudio", "Loop": false,
     "Caption": "[A knock on the hull outside]"}]},
  {"name": "Captions", "components": [{"type": "CaptionScript", "MaxLines": 3}]}
]})";

class RemoteSound : public ::testing::Test {
 protected:
  void SetUp() override {
    t.Open("Remote", kRemoteScene);
    t.Step();
  }
  // Dereferences the copy unchecked, so it may be used only once the step in SetUp has run.
  SceneObject& copyOf(const char* name) { return *Get<RemoteSoundScript>(t, name).copy(); }
  AudioSource& sourceOf(const char* name) { return *copyOf(name).GetComponent<AudioSource>(); }
  Vec3 heardAt(const char* name) { return copyOf(name).transform().position(); }
  static void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
  }
  Transform& fakeSub() { return t.world().FindActive("FakeSub")->transform(); }

  test::TestEngine t{0.02f};
};

TEST_F(RemoteSound, TheCopyTakesTheSoundsSettingsAndALoopingOnePlaysFromTheStart) {
  const AudioSource& whale = sourceOf("Whale");
  EXPECT_EQ(whale.clip.name, "Creak");
  EXPECT_FLOAT_EQ(whale.volume, 0.6f);
  EXPECT_FLOAT_EQ(whale.minDistance, 4);
  EXPECT_FLOAT_EQ(whale.maxDistance, 80);
  // The whale's scene entry sets no Loop, so this also fixes looping as the default.
  EXPECT_TRUE(whale.loop);
  EXPECT_EQ(t.Plays(whale), 1);
  EXPECT_FALSE(sourceOf("Knock").loop);
  EXPECT_EQ(t.Plays(sourceOf("Knock")), 0) << "a non-looping one waits for its trigger";
}

// Ten units ahead of FakeSub is heard ten units ahead of the cabin's centre; after a turn of 90
// degrees to the right, ten units to the cabin's left.
TEST_F(RemoteSound, IsHeardAroundTheCabinWhereItLiesAroundTheSub) {
  t.Step();
  // The cabin's centre (0, 1, -50) plus the whale's offset from the sub (0, 0, 10) gives (0, 1,
  // -40).
  ExpectNear(heardAt("Whale"), {0, 1, -40});
  ExpectNear(heardAt("Knock"), {3, 1, -50});
  t.Step(5);
  ExpectNear(heardAt("Whale"), {0, 1, -40});  // still while the sub is still
  // The sub turns right, so what was ahead now lies to its left: the offset becomes (-10, 0, 0).
  fakeSub().setLocalEulerAngles({0, 90, 0});
  t.Step();
  ExpectNear(heardAt("Whale"), {-10, 1, -50});
  // Turned back and moved 10 away from the whale, the sub is 20 behind it, so the sound is heard
  // at -50 + 20 = -30.
  fakeSub().setPosition({100, 0, 90});
  fakeSub().setLocalEulerAngles({0, 0, 0});
  t.Step();
  ExpectNear(heardAt("Whale"), {0, 1, -30});
}

TEST_F(RemoteSound, TheCabinsOwnTurnIsAppliedButNotItsScale) {
  Transform& centre = t.world().FindActive("SubCenter")->transform();
  centre.setLocalEulerAngles({0, 180, 0});
  // Had the scale counted, the offset of 10 would have become 30 and the sound would be heard at z
  // = -80 and not -60.
  centre.setLocalScale({3, 3, 3});
  t.Step();
  ExpectNear(heardAt("Whale"), {0, 1, -60});
}

TEST_F(RemoteSound, TriggeringPlaysFromTheStartAndRestartsAPlayingSound) {
  auto& knock = Get<RemoteSoundScript>(t, "Knock");
  knock.TriggerSound();
  t.Step();
  EXPECT_TRUE(sourceOf("Knock").isPlaying());
  // The sound is still playing at this point, so the count of 2 shows a restart and not an ignored
  // trigger. It is read without a step, as a trigger acts at once.
  knock.TriggerSound();
  EXPECT_EQ(t.Plays(sourceOf("Knock")), 2);
}

// An outside sound cannot be seen, so its meaning comes in words at each trigger; a looping
// one with no words of its own adds none.
TEST_F(RemoteSound, EachTriggerCaptionsItsMeaning) {
  auto& captions = Get<CaptionScript>(t, "Captions");
  t.Step(3);
  // The looping whale has been playing for these frames, so playing alone must not bring up a
  // caption.
  EXPECT_EQ(captions.Shown(), "");
  Get<RemoteSoundScript>(t, "Knock").TriggerSound();
  EXPECT_EQ(captions.Shown(), "[A knock on the hull outside]");
  Get<RemoteSoundScript>(t, "Knock").TriggerSound();
  // The same words twice stay as two lines. With MaxLines at 3 there is still room, so a line
  // added by the whale below would show.
  EXPECT_EQ(captions.Shown(), "[A knock on the hull outside]\n[A knock on the hull outside]");
  Get<RemoteSoundScript>(t, "Whale").TriggerSound();
  EXPECT_EQ(captions.Shown(), "[A knock on the hull outside]\n[A knock on the hull outside]");
}

}  // namespace
}  // namespace hadal

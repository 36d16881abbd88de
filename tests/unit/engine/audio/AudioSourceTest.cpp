// Audio sources, the listener and the mixer in a headless engine: what the null backend records,
// how loud each source is heard, and when a clip ends.
#include <gtest/gtest.h>

#include "engine/audio/Attenuation.h"
#include "engine/audio/NullAudio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// Drives AudioSource components through a TestEngine and reads the result from NullAudio, which
// keeps a record per source and a list of starts. The shared scene holds a listener, a spatial
// source at x = 6, a loop that starts by itself and a loop that waits for Play. A test plays a
// source or writes its fields, steps frames, and compares settings, heardGain or counts. A start
// is recorded at once, while written fields reach the backend when a frame ends. The last two
// tests make engines of their own, for misspelt names and for an engine without audio.
const char* kScene = R"({"objects": [
  {"name": "Ears", "components": [{"type": "AudioListener"}]},
  {"name": "Beeper", "position": [6, 0, 0], "components": [{"type": "AudioSource",
    "clip": "SensorBeep", "group": "Environment", "volume": 0.8, "pitch": 1.5,
    "minDistance": 2, "maxDistance": 10}]},
  {"name": "Hum", "components": [{"type": "AudioSource", "clip": "MotorHum", "loop": true,
    "playOnAwake": true, "spatial": false, "group": "Environment"}]},
  {"name": "Music", "components": [{"type": "AudioSource", "clip": "DroneBed", "group": "Music",
    "spatial": false, "loop": true}]}]})";

class AudioSourceTest : public ::testing::Test {
 protected:
  // Opening the scene already starts Hum, so the list of starts is not empty when a test begins;
  // tests look at its last entry.
  AudioSourceTest() { t.Open("Sounds", kScene); }
  NullAudio& audio() { return dynamic_cast<NullAudio&>(*t.engine().services().audio); }
  // Looks among inactive objects too, so it still works after a test has disabled one. The name
  // must exist and carry an AudioSource, as neither pointer is checked.
  AudioSource& source(const char* name) {
    return *t.world().FindIncludingInactive(name)->GetComponent<AudioSource>();
  }
  // The backend's record of the (one) source playing or holding this clip.
  SourceRecord Record(const std::string& clip) {
    // Returns a copy of the first match, so a test has to call again after a change to see new
    // values.
    for (IAudio::SourceId id : audio().SourceIds())
      if (audio().Record(id)->settings.clip == clip) return *audio().Record(id);
    ADD_FAILURE() << "no source holds " << clip;
    return {};
  }
  test::TestEngine t;
};

TEST_F(AudioSourceTest, HeadlessRunsUseTheNullBackend) {
  EXPECT_NE(dynamic_cast<NullAudio*>(t.engine().services().audio), nullptr);
}

TEST_F(AudioSourceTest, APlayIsRecordedWithClipVolumePitchPositionAndCount) {
  source("Beeper").Play();
  ASSERT_FALSE(audio().plays().empty());
  const PlayRecord& p = audio().plays().back();
  EXPECT_EQ(p.clip, "SensorBeep");
  EXPECT_EQ(p.group, "Environment");
  EXPECT_FLOAT_EQ(p.volume, 0.8f);
  EXPECT_FLOAT_EQ(p.pitch, 1.5f);
  EXPECT_EQ(p.position, (Vec3{6, 0, 0}));
  EXPECT_TRUE(p.spatial);
  // (10 - 6) / (10 - 2) = 0.5 of the volume 0.8 gives 0.4.
  EXPECT_FLOAT_EQ(p.heardGain, 0.8f * 0.5f);  // 6 units away: halfway from 2 to 10
  EXPECT_EQ(p.playCount, 1);
  source("Beeper").Play();
  EXPECT_EQ(audio().plays().back().playCount, 2);
  EXPECT_EQ(audio().PlaysOf("SensorBeep"), 2);
}

// A long headless run keeps only the latest starts, and still counts every one.
TEST_F(AudioSourceTest, TheRecordOfStartsStaysBoundedInALongRun) {
  // Three times the bound, so older starts must have been dropped; a count taken from the list
  // would give kMaxPlayRecords instead of starts.
  const int starts = static_cast<int>(NullAudio::kMaxPlayRecords) * 3;
  for (int i = 0; i < starts; ++i) source("Beeper").Play();
  EXPECT_EQ(audio().plays().size(), NullAudio::kMaxPlayRecords);
  EXPECT_EQ(audio().plays().back().playCount, starts);
  EXPECT_EQ(audio().PlaysOf("SensorBeep"), starts);
}

// Game code cannot read how often a sound started: the count is the audio service's, for the
// console and the tests, and no declared field of the source.
TEST_F(AudioSourceTest, PlayCountIsTheBackendsAndNoFieldOfTheSource) {
  AudioSource& beeper = source("Beeper");
  beeper.Play();
  beeper.Play();
  EXPECT_EQ(t.Plays(beeper), 2);
  EXPECT_EQ(t.Plays(source("Music")), 0);
  // Stepping to a name the type does not declare throws, which shows that the count cannot be
  // reached by field name. The declared isPlaying is read the same way for contrast.
  EXPECT_THROW(beeper.type().step(&beeper, "playCount"), FieldError);
  const Cursor playing = beeper.type().step(&beeper, "isPlaying");
  EXPECT_TRUE(playing.type->get(playing.ptr).asBool());
}

TEST_F(AudioSourceTest, AClipEndsAfterItsLengthOverThePitch) {
  source("Beeper").Play();  // 0.25 s at 1.5 times the speed: 10 frames of 1/60 s
  // The clip lasts 0.25 / 1.5 = 0.1667 s, or 10 frames. Checking after 9 and after 11 leaves a
  // frame on both sides, so rounding in the summed frame times cannot decide the test.
  t.Step(9);
  EXPECT_TRUE(source("Beeper").isPlaying());
  t.Step(2);
  EXPECT_FALSE(source("Beeper").isPlaying());
}

TEST_F(AudioSourceTest, SoundRunsInRealTimeWhileTheGameIsFrozen) {
  t.world().time().setTimeScale(0);
  source("Beeper").Play();
  // The same 11 frames as at normal speed: the clip's end does not follow the scaled game time.
  t.Step(11);
  EXPECT_FALSE(source("Beeper").isPlaying());
}

TEST_F(AudioSourceTest, ALoopPlaysOnAwakeAndKeepsPlaying) {
  EXPECT_EQ(t.Plays(source("Hum")), 1);
  t.Step(600);  // 10 s: far past the 4 s clip
  EXPECT_TRUE(source("Hum").isPlaying());
  // Going round the loop is not a new start.
  EXPECT_EQ(t.Plays(source("Hum")), 1);
}

TEST_F(AudioSourceTest, DisablingStopsAndEnablingPlaysOnAwakeAgain) {
  t.world().FindActive("Hum")->SetActive(false);
  EXPECT_FALSE(source("Hum").isPlaying());
  t.world().FindIncludingInactive("Hum")->SetActive(true);
  EXPECT_TRUE(source("Hum").isPlaying());
  // One start on load and one on enabling: the count survives the time the object was inactive.
  EXPECT_EQ(t.Plays(source("Hum")), 2);
}

TEST_F(AudioSourceTest, ANewClipStopsTheOldOne) {
  // The change is noticed during the next frame. It stops the source but does not start the new
  // clip, even with playOnAwake set; that takes a Play.
  source("Hum").clip = AudioClip{"WaterRush"};
  t.Step();
  EXPECT_FALSE(source("Hum").isPlaying());
  source("Hum").Play();
  EXPECT_EQ(audio().plays().back().clip, "WaterRush");
}

TEST_F(AudioSourceTest, VolumeAndPitchWrittenByGameCodeReachTheBackendAtTheFrameEnd) {
  source("Hum").volume = 0.25f;
  source("Hum").pitch = 9;  // kept within 0.01..3
  t.Step();
  const SourceRecord r = Record("MotorHum");
  EXPECT_FLOAT_EQ(r.settings.volume, 0.25f);
  EXPECT_FLOAT_EQ(r.settings.pitch, 3);
}

TEST_F(AudioSourceTest, MixerLevelsAndTheMasterVolumeScaleWhatIsHeard) {
  source("Music").Play();
  IAudioMixer* mixer = AudioMixer{"GameMixer"}.Get(t.engine().services());
  ASSERT_NE(mixer, nullptr);
  // Mixer levels are in decibels: -20 dB is 10^(-20/20) = 0.1. No Step is needed before the gain
  // changes.
  EXPECT_TRUE(mixer->SetFloat("MusicVolume", -20));
  EXPECT_NEAR(Record("DroneBed").heardGain, 0.1f, 1e-5);
  EXPECT_NEAR(Record("MotorHum").heardGain, 1, 1e-5);  // another group
  AudioListener& ears = *t.world().FindActive("Ears")->GetComponent<AudioListener>();
  const Cursor volume = ears.type().step(&ears, "volume");
  FieldContext ctx;
  // Writes the volume through the declared field, and the audio service has it at once. It
  // multiplies with the group's level: 0.1 * 0.5 = 0.05 for Music, 1 * 0.5 for Hum.
  volume.type->set(volume.ptr, Value(0.5), ctx);
  EXPECT_FLOAT_EQ(t.engine().services().audio->listenerVolume(), 0.5f);
  EXPECT_NEAR(Record("DroneBed").heardGain, 0.05f, 1e-5);
  EXPECT_NEAR(Record("MotorHum").heardGain, 0.5f, 1e-5);
  EXPECT_EQ(AudioMixer{"NoSuchMixer"}.Get(t.engine().services()), nullptr);
}

TEST_F(AudioSourceTest, TheListenerFollowsItsObjectAndTheRollOffFollowsTheDistance) {
  source("Beeper").Play();
  SceneObject& ears = *t.world().FindActive("Ears");
  struct Case {
    Vec3 at;
    float gain;
  };
  // The beeper stands at x = 6, near 2, far 10, volume 0.8.
  for (const Case c : {Case{{6, 0, 0}, 0.8f}, Case{{5, 0, 0}, 0.8f}, Case{{2, 0, 0}, 0.6f},
                       Case{{6, 0, -8}, 0.2f}, Case{{-4, 0, 0}, 0}, Case{{-40, 0, 0}, 0}}) {
    // Distances are 0, 1, 4, 8, 10 and 46. Up to 2 the gain is the full 0.8; at 4 it is 0.8 * (10
    // - 4) / 8 = 0.6, at 8 it is 0.8 * 2 / 8 = 0.2, and from 10 on it is 0. The Step carries the
    // new position to the backend.
    ears.transform().setPosition(c.at);
    t.Step();
    EXPECT_EQ(audio().listenerPosition(), c.at);
    EXPECT_NEAR(Record("SensorBeep").heardGain, c.gain, 1e-5) << c.at.x << ", " << c.at.z;
  }
  // Hum is not spatial, so it stays at full gain although the listener ended 40 units from the
  // origin.
  EXPECT_NEAR(Record("MotorHum").heardGain, 1, 1e-6);  // flat sounds ignore distance
}

TEST_F(AudioSourceTest, ADestroyedSourceLeavesTheBackend) {
  t.Step();  // every source has reached the backend by the end of its first frame
  const std::size_t before = audio().SourceIds().size();
  EXPECT_EQ(before, 3u);
  t.world().Destroy(*t.world().FindActive("Beeper"));
  // The count is taken after a full frame, by which time the destroyed source must be gone.
  t.Step();
  EXPECT_EQ(audio().SourceIds().size(), before - 1);
}

TEST(AudioSourceErrors, AMisspeltSoundOrGroupIsLoggedWithItsObjectAndPlaysNothing) {
  test::TestEngine t;
  t.Open("Typo", R"({"objects": [{"name": "Cabin", "children": [{"name": "Radio",
      "components": [{"type": "AudioSource", "clip": "RadioVoise", "group": "Musik"}]}]}]})");
  // The misspelt clip is reported first, then the group, both on opening the scene and before any
  // Play.
  const auto lines = t.Logged();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("Cabin/Radio"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("\"RadioVoise\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("\"Musik\""), std::string::npos) << lines[1];
  auto& radio = *t.world().FindActive("Cabin/Radio")->GetComponent<AudioSource>();
  radio.Play();
  t.Step();
  EXPECT_FALSE(radio.isPlaying());
  // The start is counted although nothing sounds, and the name already reported is not logged
  // again.
  EXPECT_EQ(t.Plays(radio), 1);
  EXPECT_TRUE(t.Logged().empty());
  radio.clip = AudioClip{"RadioNoise"};  // code can misspell too
  radio.Play();
  // Playing twice with the same new wrong name must give a single line.
  radio.Play();
  const auto later = t.Logged();
  ASSERT_EQ(later.size(), 1u);
  EXPECT_NE(later[0].find("Cabin/Radio: AudioSource.clip: no sound named \"RadioNoise\""),
            std::string::npos)
      << later[0];
}

TEST(AudioSourceErrors, WithoutAnAudioServiceSourcesStaySilent) {
  EngineBackends silent;
  // A maker that returns an empty pointer leaves the engine without this service.
  silent.audio = [](const BackendContext&) { return std::unique_ptr<IAudioBackend>(); };
  test::TestEngine t(1.0f / 60, "", silent);
  t.Open("Quiet", kScene);
  auto& beeper = *t.world().FindActive("Beeper")->GetComponent<AudioSource>();
  beeper.Play();
  t.Step();
  EXPECT_FALSE(beeper.isPlaying());
  // The source was never given an id, and Play did nothing. TestEngine::Plays would throw here,
  // since there are no audio diagnostics to ask.
  EXPECT_EQ(beeper.sourceId(), 0);
  EXPECT_EQ(t.engine().diagnostics().audio, nullptr);
}

}  // namespace
}  // namespace hadal

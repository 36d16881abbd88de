// The OpenAL backend on OpenAL Soft's wave-file driver: what comes out of the "speakers" is
// written to a file, so the test can check left and right, roll-off and the mixer by ear.
// The driver plays in real time, so each case listens for a few tenths of a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "engine/audio/Biquad.h"
#include "engine/audio/NullAudio.h"
#include "engine/audio/OpenALAudio.h"
#include "engine/audio/WavFile.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// OpenAL Soft reads its configuration once, the first time it is used: point it at the wave
// writer before that.
struct WaveDriver {
  test::TempDir dir;
  std::string output = dir.path + "/speakers.wav";
  std::string assets = dir.path + "/assets";
  WaveDriver() {
    std::ofstream(dir.path + "/alsoft.conf")
        << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\n"
           "frequency = 22050\nhrtf = false\n[wave]\nfile = "
        << output << "\n";
    setenv("ALSOFT_CONF", (dir.path + "/alsoft.conf").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    std::filesystem::create_directories(assets + "/audio/mixers");
    std::ofstream(assets + "/audio/Tone.json")
        << R"({"duration": 1, "layers": [{"wave": "triangle", "frequency": 330}]})";
    std::ofstream(assets + "/audio/mixers/GameMixer.json")
        << R"({"groups": [{"name": "Music", "exposed": "MusicVolume"}]})";
  }
};

WaveDriver& Driver() {
  static WaveDriver d;
  return d;
}

struct Heard {
  float left = 0, right = 0;
};

// Each speaker's loudness in what the driver wrote.
Heard Loudness() {
  const Pcm pcm = WavFile::Read(Driver().output);
  EXPECT_EQ(pcm.channels, 2);
  Heard h;
  for (std::size_t f = 0; f < pcm.frames(); ++f) {
    h.left += pcm.samples[2 * f] * pcm.samples[2 * f];
    h.right += pcm.samples[2 * f + 1] * pcm.samples[2 * f + 1];
  }
  h.left = std::sqrt(h.left / pcm.frames());
  h.right = std::sqrt(h.right / pcm.frames());
  return h;
}

// Plays the tone once with these settings for a few tenths of a second and measures each
// speaker's loudness.
Heard Listen(const SoundSettings& settings, float listenerVolume = 1, float musicDb = 0) {
  WaveDriver& d = Driver();
  {
    std::unique_ptr<IAudioBackend> audio =
        MakeOpenALAudio(nullptr, d.assets, SoundMaking::OnFirstUse);
    EXPECT_NE(dynamic_cast<OpenALAudio*>(audio.get()), nullptr);
    audio->SetListener({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    audio->SetListenerVolume(listenerVolume);
    audio->GetMixer("GameMixer")->SetFloat("MusicVolume", musicDb);
    const IAudio::SourceId id = audio->CreateSource();
    audio->UpdateSource(id, settings);
    audio->Update(0);
    audio->Play(id);
    EXPECT_TRUE(audio->IsPlaying(id));
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }  // closing the device finishes the file
  return Loudness();
}

SoundSettings Tone(Vec3 at) {
  SoundSettings s;
  s.clip = "Tone";
  s.group = "Music";
  s.loop = true;
  s.position = at;
  s.minDistance = 1;
  s.maxDistance = 10;
  return s;
}

TEST(OpenALAudio, RightIsRightInTheGamesLeftHandedFrame) {
  const Heard right = Listen(Tone({3, 0, 0}));
  EXPECT_GT(right.right, 2 * right.left) << right.left << " / " << right.right;
  const Heard left = Listen(Tone({-3, 0, 0}));
  EXPECT_GT(left.left, 2 * left.right) << left.left << " / " << left.right;
}

TEST(OpenALAudio, RollsOffToSilenceAtTheFarDistance) {
  const Heard near = Listen(Tone({0, 0, 1}));
  const Heard half = Listen(Tone({0, 0, 5.5f}));
  const Heard far = Listen(Tone({0, 0, 12}));
  EXPECT_GT(near.left, 0.01f);
  EXPECT_NEAR(half.left / near.left, 0.5f, 0.1f);
  EXPECT_LT(far.left, near.left * 0.01f);
}

TEST(OpenALAudio, TheMixerAndTheMasterVolumeSilenceIt) {
  const Heard full = Listen(Tone({0, 0, 1}));
  const Heard muted = Listen(Tone({0, 0, 1}), 1, -80);
  const Heard master = Listen(Tone({0, 0, 1}), 0.25f);
  EXPECT_LT(muted.left, full.left * 0.01f);
  EXPECT_NEAR(master.left / full.left, 0.25f, 0.05f);
}

// What the left speaker played, from its first to its last audible sample.
std::vector<float> LeftHeard() {
  const Pcm pcm = WavFile::Read(Driver().output);
  std::vector<float> left;
  for (std::size_t f = 0; f < pcm.frames(); ++f) left.push_back(pcm.samples[2 * f]);
  const auto loud = [](float v) { return std::fabs(v) > 0.01f; };
  const auto first = std::find_if(left.begin(), left.end(), loud);
  const auto last = std::find_if(left.rbegin(), left.rend(), loud).base();
  return first < last ? std::vector<float>(first, last) : std::vector<float>{};
}

// Sign changes per second: twice the pitch of a plain tone.
float Crossings(const std::vector<float>& s, int sampleRate) {
  int n = 0;
  for (std::size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0) ? 1 : 0;
  return s.empty() ? 0
                   : static_cast<float>(n) * static_cast<float>(sampleRate) /
                         static_cast<float>(s.size());
}

// The motors sing higher as the sub speeds up by the pitch of their looping hum: the pitch the
// game asks for is the pitch the speakers play.
TEST(OpenALAudio, APitchChangeReachesTheSpeakers) {
  SoundSettings tone = Tone({0, 0, 1});
  Listen(tone);
  const float normal = Crossings(LeftHeard(), 22050);
  tone.pitch = 0.5f;
  Listen(tone);
  const float low = Crossings(LeftHeard(), 22050);
  EXPECT_NEAR(normal, 660, 40);
  EXPECT_NEAR(low / normal, 0.5f, 0.05f);
}

// The final music through the device stays a low drone: nothing of the way to the speakers
// (resampling, the mixer group, the listener) brightens or breaks it up.
TEST(OpenALAudio, TheFinalDroneKeepsItsLowSoundOnTheSpeakers) {
  WaveDriver& d = Driver();
  std::filesystem::copy_file(HADAL_TEST_ASSET_DIR "/audio/FinalMusic.json",
                             d.assets + "/audio/FinalMusic.json",
                             std::filesystem::copy_options::overwrite_existing);
  SoundSettings music = Tone({});
  music.clip = "FinalMusic";
  music.spatial = false;
  Listen(music);
  std::filesystem::remove(d.assets + "/audio/FinalMusic.json");
  const std::vector<float> heard = LeftHeard();
  ASSERT_GT(heard.size(), 2205u);
  EXPECT_LT(Crossings(heard, 22050), 400);  // a 37 Hz root with its low overtones
  Biquad low(FilterType::Lowpass, 0.7071f);
  low.SetCutoff(250, 22050);
  double all = 0, under = 0;
  for (float v : heard) {
    const float l = low.Run(v);
    all += v * v;
    under += l * l;
  }
  EXPECT_GT(under, 0.6 * all);
}

// The game's way: the device opens on a thread of its own while the window opens, and a worker
// makes the sounds while the game starts. A sound played before it is made counts as playing
// at once and is heard from the first update after it is ready; every sound reaches the
// device, none is made twice.
TEST(OpenALAudio, ASoundPlayedBeforeTheWorkerMadeItStartsOnceItIsReady) {
  WaveDriver& d = Driver();
  std::ofstream(d.assets + "/audio/Hum.json")
      << R"({"duration": 2, "layers": [{"wave": "sine", "frequency": 110}]})";
  {
    SoundDevice opened = std::async(std::launch::async, [] { return OpenSoundDevice(); }).get();
    ASSERT_EQ(opened.failure, "");
    std::unique_ptr<IAudioBackend> audio = MakeOpenALAudio(nullptr, d.assets, std::move(opened));
    auto* al = dynamic_cast<OpenALAudio*>(audio.get());
    ASSERT_NE(al, nullptr);
    audio->SetListener({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    const IAudio::SourceId id = audio->CreateSource();
    audio->UpdateSource(id, Tone({0, 0, 1}));
    audio->Play(id);
    EXPECT_TRUE(audio->IsPlaying(id));
    for (int i = 0; i < 500 && al->soundsWaiting() > 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    audio->Update(0);  // as each frame does
    EXPECT_EQ(al->soundsWaiting(), 0);
    EXPECT_EQ(al->soundsUploaded(), 2);
    EXPECT_TRUE(audio->IsPlaying(id));
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  std::filesystem::remove(d.assets + "/audio/Hum.json");
  EXPECT_GT(Loudness().left, 0.01f);
}

TEST(OpenALAudio, WithoutADeviceTheGameRunsSilently) {
  Driver();
  struct Log : ILog {
    std::vector<std::string> lines;
    void Write(LogLevel, std::string_view m) override { lines.emplace_back(m); }
    std::vector<std::string> TakeRecent() { return std::exchange(lines, {}); }
  } log;
  std::unique_ptr<IAudioBackend> audio =
      MakeOpenALAudio(&log, Driver().assets, SoundMaking::InBackground, "no such device");
  EXPECT_NE(dynamic_cast<NullAudio*>(audio.get()), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("without sound"), std::string::npos) << log.lines[0];
  const IAudio::SourceId id = audio->CreateSource();
  audio->UpdateSource(id, Tone({}));
  audio->Play(id);  // silence, and no crash
}

}  // namespace
}  // namespace hadal

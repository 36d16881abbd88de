// Sound recipes: what a broken one says, what the synthesizer makes of the pieces, and that
// every shipped recipe makes a usable sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

#include "engine/audio/Biquad.h"
#include "engine/audio/SoundSynth.h"

namespace hadal {
namespace {

Pcm Render(const std::string& json) {
  return SoundSynth::Render(SoundRecipe::Parse(json));
}

float Peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  float p = 0;
  for (std::size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
  return p;
}

float Rms(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  double sum = 0;
  to = std::min(to, s.size());
  for (std::size_t i = from; i < to; ++i) sum += s[i] * s[i];
  return to > from ? static_cast<float>(std::sqrt(sum / (to - from))) : 0;
}

// Sign changes per second: twice the frequency of a plain tone, high for bright noise.
float Crossings(const Pcm& pcm) {
  int n = 0;
  for (std::size_t i = 1; i < pcm.samples.size(); ++i)
    n += (pcm.samples[i - 1] < 0) != (pcm.samples[i] < 0) ? 1 : 0;
  return n / pcm.seconds();
}

struct BrokenCase {
  const char* name;
  const char* text;
  const char* says;
};

class BrokenRecipeTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenRecipeTest, SaysWhichMemberAndWhy) {
  try {
    SoundRecipe::Parse(GetParam().text);
    FAIL() << "parsed";
  } catch (const RecipeError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
  }
}

#define LAYER(l) R"({"duration": 1, "layers": [)" l "]}"

INSTANTIATE_TEST_SUITE_P(
    Recipes, BrokenRecipeTest,
    ::testing::Values(
        BrokenCase{"NotJson", "{\"duration\": ", "line 1"},
        BrokenCase{"RepeatTooClose", LAYER(R"({"wave": "sine", "repeat": 1e-7})"),
                   "layers[0].repeat: 0 (no repeat) or at least"},
        BrokenCase{"NumberNoDoubleHolds", LAYER(R"({"wave": "sine", "amplitude": 1e400})"),
                   "\"layers[0].amplitude\": the number 1e400 is out of range"},
        BrokenCase{"NumberBeyondAFloat", LAYER(R"({"wave": "sine", "seed": 1e300})"),
                   "layers[0].seed: must lie in"},
        BrokenCase{"EnvelopePointBeyondAFloat",
                   LAYER(R"({"wave": "sine", "envelope": [[0, 1e300]]})"), "envelope[0]"},
        BrokenCase{"SampleRateBeyondAnInt",
                   R"({"sampleRate": 99999999999, "layers": [{"wave": "sine"}]})", "sampleRate"},
        BrokenCase{"DeepNesting",
                   "{\"layers\": "
                   "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                   "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
                   "nested deeper than"},
        BrokenCase{"KeyTwice", R"({"duration": 1, "duration": 2, "layers": []})",
                   "the key \"duration\" appears twice"},
        BrokenCase{"NoLayers", R"({"duration": 1})", "at least one layer"},
        BrokenCase{"UnknownTopMember", R"({"duratoin": 1, "layers": []})", "\"duratoin\""},
        BrokenCase{"DurationZero", R"({"duration": 0, "layers": [{"wave": "sine"}]})", "duration"},
        BrokenCase{"OddSampleRate", R"({"sampleRate": 22050.5, "layers": [{"wave": "sine"}]})",
                   "sampleRate"},
        BrokenCase{"UnknownWave", LAYER(R"({"wave": "sawtooth"})"), "unknown wave \"sawtooth\""},
        BrokenCase{"NoWave", LAYER(R"({"frequency": 100})"), "layers[0]: \"wave\" is missing"},
        BrokenCase{"TypoInLayer", LAYER(R"({"wave": "sine", "amplitde": 1})"), "\"amplitde\""},
        BrokenCase{"AboveNyquist", LAYER(R"({"wave": "sine", "frequency": 20000})"),
                   "layers[0].frequency"},
        BrokenCase{"BadFilter", LAYER(R"({"wave": "noise", "filters": [{"type": "notch"}]})"),
                   "filters[0].type"},
        BrokenCase{"EnvelopeTooLong",
                   LAYER(R"({"wave": "sine", "length": 0.1, "envelope": {"attack": 0.2}})"),
                   "longer than the layer"},
        BrokenCase{"EnvelopeBackwards",
                   LAYER(R"({"wave": "sine", "envelope": [[0, 0], [0.5, 1], [0.2, 0]]})"),
                   "envelope[2]"},
        BrokenCase{"ModulationTypo",
                   LAYER(R"({"wave": "sine", "vibrato": {"rate": 1, "deep": 2}})"),
                   "vibrato: unknown member \"deep\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoundSynth, ATonesPitchAndLengthAreWhatTheRecipeSays) {
  const Pcm pcm = Render(R"({"duration": 2, "sampleRate": 16000,
      "layers": [{"wave": "sine", "frequency": 440, "amplitude": 0.5}]})");
  EXPECT_EQ(pcm.sampleRate, 16000);
  EXPECT_EQ(pcm.samples.size(), 32000u);
  EXPECT_NEAR(Crossings(pcm), 880, 2);
  EXPECT_NEAR(Peak(pcm.samples), 0.5f, 1e-3);
}

TEST(SoundSynth, WaveShapesHaveTheirOwnLoudness) {
  struct Case {
    const char* wave;
    float rms;  // of a full-scale wave
  };
  for (const Case c : {Case{"sine", 0.7071f}, Case{"square", 1}, Case{"saw", 0.5774f},
                       Case{"triangle", 0.5774f}}) {
    const Pcm pcm = Render(std::string(R"({"duration": 1, "layers": [{"wave": ")") + c.wave +
                           R"(", "frequency": 100}]})");
    EXPECT_NEAR(Rms(pcm.samples), c.rms, 0.02f) << c.wave;
  }
}

TEST(SoundSynth, ALowPassDarkensNoiseAndAHighPassBrightensIt) {
  const char* base = R"({"duration": 1, "layers": [{"wave": "noise", "seed": 5)";
  const float plain = Crossings(Render(std::string(base) + "}]}"));
  const float low = Crossings(
      Render(std::string(base) + R"(, "filters": [{"type": "lowpass", "cutoff": 500}]}]})"));
  const float high = Crossings(
      Render(std::string(base) + R"(, "filters": [{"type": "highpass", "cutoff": 6000}]}]})"));
  EXPECT_LT(low, plain * 0.3f);
  EXPECT_GT(high, plain);
}

TEST(SoundSynth, AnEnvelopeShapesTheLoudnessOverTheLayer) {
  const Pcm pcm = Render(R"({"duration": 1, "sampleRate": 10000, "layers": [{"wave": "square",
      "frequency": 100, "envelope": [[0, 0], [0.5, 1], [1, 0]]}]})");
  EXPECT_LT(Peak(pcm.samples, 0, 500), 0.11f);      // the first twentieth: still quiet
  EXPECT_GT(Peak(pcm.samples, 4900, 5100), 0.97f);  // the middle: full
  EXPECT_LT(Peak(pcm.samples, 9500), 0.11f);
}

TEST(SoundSynth, ARepeatingLayerSoundsAtEveryRepeat) {
  const Pcm pcm = Render(R"({"duration": 1, "sampleRate": 10000, "layers": [{"wave": "sine",
      "frequency": 1000, "repeat": 0.25, "length": 0.05}]})");
  for (int burst = 0; burst < 4; ++burst) {
    const std::size_t at = static_cast<std::size_t>(burst * 2500);
    EXPECT_GT(Peak(pcm.samples, at, at + 500), 0.9f) << burst;
    EXPECT_EQ(Peak(pcm.samples, at + 600, at + 2400), 0) << burst;
  }
}

TEST(SoundSynth, NormalizeSetsThePeakAndGainScalesAfterIt) {
  const Pcm pcm = Render(R"({"duration": 0.5, "normalize": 0.5, "gain": 0.5,
      "layers": [{"wave": "sine", "frequency": 200, "amplitude": 3}]})");
  EXPECT_NEAR(Peak(pcm.samples), 0.25f, 1e-4);
}

TEST(SoundSynth, NoiseIsTheSameOnEveryRunAndDiffersBySeed) {
  const std::string a = R"({"duration": 0.2, "layers": [{"wave": "pink", "seed": 3}]})";
  const std::string b = R"({"duration": 0.2, "layers": [{"wave": "pink", "seed": 4}]})";
  EXPECT_EQ(Render(a).samples, Render(a).samples);
  EXPECT_NE(Render(a).samples, Render(b).samples);
}

TEST(SoundSynth, ALoopCrossfadeJoinsTheEndToTheStart) {
  // 1.008 s of a 100 Hz saw ends high up its ramp; the crossfade hides the seam.
  const char* raw = R"({"duration": 1.008, "layers": [{"wave": "saw", "frequency": 100}]})";
  const char* looped = R"({"duration": 1.008, "loopCrossfade": 0.2,
      "layers": [{"wave": "saw", "frequency": 100}]})";
  auto seam = [](const Pcm& p) { return std::fabs(p.samples.back() - p.samples.front()); };
  auto step = [](const Pcm& p) {  // the largest jump between neighbours inside the clip
    float m = 0;
    for (std::size_t i = 1; i < p.samples.size(); ++i)
      m = std::max(m, std::fabs(p.samples[i] - p.samples[i - 1]));
    return m;
  };
  const Pcm r = Render(raw), l = Render(looped);
  EXPECT_GT(seam(r), 0.5f);
  EXPECT_LT(seam(l), 0.05f);
  EXPECT_EQ(l.samples.size(), r.samples.size());
  EXPECT_LE(step(l), step(r) + 1e-3f);  // the blend adds no jump the saw did not have
}

TEST(SoundSynth, AStopFlagGivesASoundUpAndLeftClearChangesNothing) {
  // Two layers, one repeating: the flag is looked at in every part of the work.
  const SoundRecipe r = SoundRecipe::Parse(R"({"duration": 2, "loopCrossfade": 0.1, "layers": [
      {"wave": "pink", "seed": 5},
      {"wave": "sine", "frequency": 440, "length": 0.05, "repeat": 0.3}]})");
  std::atomic<bool> stop{false};
  const std::optional<Pcm> whole = SoundSynth::Render(r, stop);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->samples, SoundSynth::Render(r).samples);
  stop = true;
  EXPECT_FALSE(SoundSynth::Render(r, stop)) << "a quitting game waits for no sound";
}

// Every shipped recipe parses and makes a sound: the length it promises, audible, never
// clipped, no silent stretch in a loop, nothing that is not a number.
class ShippedRecipeTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedRecipeTest, MakesAUsableSound) {
  std::ifstream in(GetParam());
  std::stringstream text;
  text << in.rdbuf();
  const SoundRecipe recipe = SoundRecipe::Parse(text.str());
  const Pcm pcm = SoundSynth::Render(recipe);
  EXPECT_NEAR(pcm.seconds(), recipe.duration, 1.0f / pcm.sampleRate);
  for (float s : pcm.samples) ASSERT_TRUE(std::isfinite(s));
  EXPECT_LE(Peak(pcm.samples), 1.0f);
  EXPECT_GT(Peak(pcm.samples), 0.3f);
  EXPECT_GT(Rms(pcm.samples), 0.02f);
  if (recipe.loopCrossfade > 0) {
    // A loop has no gap: every tenth of a second carries sound.
    const std::size_t tenth = static_cast<std::size_t>(pcm.sampleRate / 10);
    for (std::size_t at = 0; at + tenth <= pcm.samples.size(); at += tenth)
      EXPECT_GT(Rms(pcm.samples, at, at + tenth), 0.005f) << "at " << at / double(pcm.sampleRate);
  }
}

std::vector<std::string> ShippedRecipes() {
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(HADAL_TEST_ASSET_DIR "/audio"))
    if (e.path().extension() == ".json") files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

INSTANTIATE_TEST_SUITE_P(Assets, ShippedRecipeTest, ::testing::ValuesIn(ShippedRecipes()),
                         [](const auto& info) {
                           return std::filesystem::path(info.param).stem().string();
                         });

Pcm RenderShipped(const std::string& name) {
  std::ifstream in(HADAL_TEST_ASSET_DIR "/audio/" + name + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return SoundSynth::Render(SoundRecipe::Parse(text.str()));
}

// The loudness of the part of the sound below (low pass) or above (high pass) `hz`, through
// two of the synthesizer's own two-pole filters in a row, over samples [from, to).
float BandRms(const Pcm& pcm, FilterType type, float hz, std::size_t from = 0,
              std::size_t to = SIZE_MAX) {
  Biquad a(type, 0.7071f), b(type, 0.7071f);
  a.SetCutoff(hz, static_cast<float>(pcm.sampleRate));
  b.SetCutoff(hz, static_cast<float>(pcm.sampleRate));
  std::vector<float> out;
  out.reserve(pcm.samples.size());
  for (float s : pcm.samples) out.push_back(b.Run(a.Run(s)));
  return Rms(out, from, to);
}

// How strongly one frequency sounds in samples [from, to) (Goertzel), as an amplitude.
float ToneLevel(const Pcm& pcm, float hz, std::size_t from, std::size_t to) {
  to = std::min(to, pcm.samples.size());
  const double w = 2 * std::numbers::pi * hz / pcm.sampleRate;
  double s1 = 0, s2 = 0;
  for (std::size_t i = from; i < to; ++i) {
    const double s0 = pcm.samples[i] + 2 * std::cos(w) * s1 - s2;
    s2 = s1, s1 = s0;
  }
  const double power = s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
  return static_cast<float>(2 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(to - from));
}

std::size_t At(const Pcm& pcm, float seconds) {
  return static_cast<std::size_t>(seconds * static_cast<float>(pcm.sampleRate));
}

// The three pieces of music are slow dark drones: most of their sound lies below 250 Hz,
// little above 1.5 kHz, and their loudness swells and sinks without sudden steps. A recipe
// that brightens (a stray high layer) or pulses (a fast tremolo) fails here.
class MusicRecipeTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MusicRecipeTest, IsASlowDarkDrone) {
  const Pcm pcm = RenderShipped(GetParam());
  const float all = Rms(pcm.samples);
  EXPECT_GT(BandRms(pcm, FilterType::Lowpass, 250), 0.7f * all);
  EXPECT_LT(BandRms(pcm, FilterType::Highpass, 1500), 0.08f * all);
  const std::size_t quarter = At(pcm, 0.25f);
  float last = Rms(pcm.samples, 0, quarter);
  for (std::size_t at = quarter; at + quarter <= pcm.samples.size(); at += quarter) {
    const float now = Rms(pcm.samples, at, at + quarter);
    EXPECT_LT(std::fabs(now - last), 0.35f * std::max(now, last))
        << "at " << at / double(pcm.sampleRate);
    last = now;
  }
}

INSTANTIATE_TEST_SUITE_P(Assets, MusicRecipeTest,
                         ::testing::Values("MenuMusic", "DroneBed", "FinalMusic"),
                         [](const auto& info) { return std::string(info.param); });

// The radio message is a voice through static, opened and closed by two-tone pips: the pips
// stand out at their pitch, the static hisses from start to end, and the voice fills the
// talk band in its three sentences and falls away in the pauses between them.
TEST(ShippedRecipes, TheRadioMessageIsAVoiceThroughStaticBetweenPips) {
  const Pcm pcm = RenderShipped("RadioMessage");
  const auto window = [&](float a, float b) { return std::pair{At(pcm, a), At(pcm, b)}; };
  const auto [pipFrom, pipTo] = window(0.47f, 0.61f);
  EXPECT_GT(ToneLevel(pcm, 1750, pipFrom, pipTo), 4 * ToneLevel(pcm, 1500, pipFrom, pipTo));
  const auto [endFrom, endTo] = window(10.12f, 10.24f);
  EXPECT_GT(ToneLevel(pcm, 1250, endFrom, endTo), 4 * ToneLevel(pcm, 1500, endFrom, endTo));
  const std::size_t half = At(pcm, 0.5f);
  for (std::size_t at = At(pcm, 0.1f); at + half <= At(pcm, 10.9f); at += half)
    EXPECT_GT(BandRms(pcm, FilterType::Highpass, 3000, at, at + half), 0.01f)
        << "static at " << at / double(pcm.sampleRate);
  const auto talk = [&](float a, float b) {
    return BandRms(pcm, FilterType::Lowpass, 2500, At(pcm, a), At(pcm, b));
  };
  for (float sentence : {2.0f, 5.0f, 8.5f})
    EXPECT_GT(talk(sentence, sentence + 0.5f), 3 * talk(3.55f, 3.95f));
}

TEST(ShippedRecipes, CoverTheSoundsTheGameNeeds) {
  std::vector<std::string> names;
  for (const auto& f : ShippedRecipes()) names.push_back(std::filesystem::path(f).stem().string());
  for (const char* need :
       {"MotorHum", "WaterRush", "ButtonClick", "SensorBeep", "CameraShutter", "HullImpact",
        "Creak", "SteamBurst", "FireCrackle", "RadioVoice", "DroneBed", "MenuMusic", "RadioMessage",
        "FinalMusic", "CreatureCall", "WaterInflow", "Gasp"})
    EXPECT_NE(std::find(names.begin(), names.end(), need), names.end()) << need;
}

}  // namespace
}  // namespace hadal

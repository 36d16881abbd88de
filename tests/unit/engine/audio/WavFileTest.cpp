// WAV files in and out, and the sound library that loads recipes and WAV files by name.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "engine/audio/SoundLibrary.h"
#include "engine/audio/WavFile.h"
#include "platform/Log.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// Builds WAV files byte by byte and checks that the reader turns them into float samples, or
// throws an error naming the fault. The small helpers write little-endian numbers, and a builder
// joins them into a whole file, so formats the encoder is not asked for here can be tested too.
// The last test goes one level up: it fills a temporary folder with good and broken sound files,
// loads it as a library and checks the names, lengths, samples and log lines.
std::string U32(std::uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
  return s;
}
std::string U16(std::uint16_t v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

// A WAV file with the given format tag, bits and raw sample bytes.
std::string Wav(std::uint16_t tag, int channels, int bits, const std::string& data,
                bool extensible = false) {
  // The rate is fixed at 8000 Hz. Bytes per second and bytes per frame follow from channels and
  // bits: mono 16-bit gives 16000 and 2.
  std::string fmt = U16(extensible ? 0xFFFE : tag) + U16(static_cast<std::uint16_t>(channels)) +
                    U32(8000) + U32(static_cast<std::uint32_t>(8000 * channels * bits / 8)) +
                    U16(static_cast<std::uint16_t>(channels * bits / 8)) +
                    U16(static_cast<std::uint16_t>(bits));
  // The extensible form puts 0xFFFE in the tag field and moves the real tag into the first two
  // bytes of a 16-byte subformat. The 22 counts what follows it: 2 for valid bits, 4 for the
  // speaker mask, 16 for the subformat.
  if (extensible)
    fmt +=
        U16(22) + U16(static_cast<std::uint16_t>(bits)) + U32(3) + U16(tag) + std::string(14, '\0');
  // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", then 8 bytes of header plus the
  // body for each chunk. No pad byte is written, so data must have an even length, as it has in
  // every case here.
  return "RIFF" + U32(static_cast<std::uint32_t>(4 + 8 + fmt.size() + 8 + data.size())) + "WAVE" +
         "fmt " + U32(static_cast<std::uint32_t>(fmt.size())) + fmt + "data" +
         U32(static_cast<std::uint32_t>(data.size())) + data;
}

TEST(WavFile, WritesAndReadsBack16BitSamples) {
  const Pcm in{22050, 2, {0, 0.5f, -0.5f, 1, -1, 0.25f}};
  const Pcm out = WavFile::Parse(WavFile::Encode(in));
  EXPECT_EQ(out.sampleRate, 22050);
  EXPECT_EQ(out.channels, 2);
  ASSERT_EQ(out.samples.size(), in.samples.size());
  // The tolerance is two 16-bit steps of 1/32768, which leaves room for rounding and for full
  // scale being 32767 on the positive side.
  for (std::size_t i = 0; i < in.samples.size(); ++i)
    EXPECT_NEAR(out.samples[i], in.samples[i], 1.0 / 16384) << i;
}

TEST(WavFile, ReadsEverySampleFormat) {
  struct Case {
    const char* name;
    std::uint16_t tag;
    int bits;
    std::string data;  // two samples: full negative-ish and half positive
    bool extensible;
  };
  const float half = 0.5f;
  float f = -1;
  // These are the float's bytes as they lie in memory, which match the file's order on a
  // little-endian machine.
  std::string floats(reinterpret_cast<const char*>(&f), 4);
  floats.append(reinterpret_cast<const char*>(&half), 4);
  // 8-bit samples are unsigned around 128, so 0 is -1 and 192 is 64 / 128 = 0.5; the wider
  // integers are signed. The 24-bit string needs its explicit length of 6, or it would end at its
  // first zero byte.
  const Case cases[] = {{"8-bit", 1, 8, std::string{'\0', static_cast<char>(192)}, false},
                        {"16-bit", 1, 16, U16(0x8000) + U16(0x4000), false},
                        {"24-bit", 1, 24, std::string("\0\0\x80\0\0\x40", 6), false},
                        {"32-bit", 1, 32, U32(0x80000000u) + U32(0x40000000u), false},
                        {"float", 3, 32, floats, false},
                        {"extensible 16-bit", 1, 16, U16(0x8000) + U16(0x4000), true}};
  for (const Case& c : cases) {
    const Pcm pcm = WavFile::Parse(Wav(c.tag, 1, c.bits, c.data, c.extensible));
    ASSERT_EQ(pcm.samples.size(), 2u) << c.name;
    EXPECT_NEAR(pcm.samples[0], -1, 1e-6) << c.name;
    EXPECT_NEAR(pcm.samples[1], 0.5f, 1e-6) << c.name;
    EXPECT_EQ(pcm.sampleRate, 8000) << c.name;
  }
}

TEST(WavFile, StereoBecomesMonoByAveraging) {
  // Each frame becomes one sample: (1 + 0) / 2 = 0.5 and (0.5 - 0.5) / 2 = 0.
  const Pcm mono = Pcm{8000, 2, {1, 0, 0.5f, -0.5f}}.Mono();
  EXPECT_EQ(mono.channels, 1);
  EXPECT_EQ(mono.samples, (std::vector<float>{0.5f, 0}));
}

TEST(WavFile, BrokenFilesSayWhy) {
  struct Case {
    std::string bytes;
    const char* says;
  };
  // The last two files have a valid RIFF header, so they get as far as the chunks: one has none,
  // the other starts with data whose layout is still unknown.
  const Case cases[] = {{"hello", "not a RIFF WAVE"},
                        {Wav(2, 1, 16, "ab"), "not PCM or float"},
                        {Wav(1, 1, 12, "ab"), "12-bit"},
                        {"RIFF" + U32(4) + "WAVE", "no data chunk"},
                        {"RIFF" + U32(12) + "WAVEdata" + U32(0), "before the format"}};
  for (const Case& c : cases) {
    try {
      WavFile::Parse(c.bytes);
      ADD_FAILURE() << c.says;
    } catch (const WavError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

struct RecordingLog : ILog {
  std::vector<std::string> lines;
  // The view is copied into a string, so the line outlives the message it came from.
  void Write(LogLevel, std::string_view m) override { lines.emplace_back(m); }
  std::vector<std::string> TakeRecent() { return std::exchange(lines, {}); }
};

TEST(SoundLibrary, LoadsRecipesAndWavsByNameAndSkipsBrokenFilesWithOneLineEach) {
  test::TempDir dir;
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before Load reads them.
  std::ofstream(dir.path + "/Tone.json") << R"({"duration": 0.5, "layers": [{"wave": "sine"}]})";
  std::ofstream(dir.path + "/Broken.json") << R"({"duration": 0.5, "layers": [{"wave": "sin"}]})";
  std::ofstream(dir.path + "/Recorded.wav", std::ios::binary)
      << WavFile::Encode(Pcm{8000, 2, std::vector<float>(8000 * 2, 0.25f)});
  std::ofstream(dir.path + "/Garbage.wav") << "not a sound";
  std::ofstream(dir.path + "/notes.txt") << "ignored";
  RecordingLog log;
  SoundLibrary lib = SoundLibrary::Load(dir.path, &log);
  EXPECT_EQ(lib.Names(), (std::vector<std::string>{"Recorded", "Tone"}));
  // Two lines for two broken files: notes.txt is passed over without a word. The count is asserted
  // because the next checks index into the lines.
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_NE(log.lines[0].find("Broken.json"), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find("unknown wave"), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[1].find("Garbage.wav"), std::string::npos) << log.lines[1];
  EXPECT_FLOAT_EQ(lib.Length("Tone"), 0.5f);
  // 16000 interleaved values over 2 channels are 8000 frames, one second at 8000 Hz.
  EXPECT_FLOAT_EQ(lib.Length("Recorded"), 1);
  EXPECT_FLOAT_EQ(lib.Length("Nothing"), 0);
  const Pcm* recorded = lib.Samples("Recorded");
  ASSERT_NE(recorded, nullptr);
  EXPECT_EQ(recorded->channels, 1);  // kept as mono for positional playback
  // Half a second at the 22050 Hz a recipe gets when it names no sample rate.
  EXPECT_EQ(lib.Samples("Tone")->samples.size(), 11025u);
  EXPECT_EQ(lib.Samples("Nothing"), nullptr);
}

}  // namespace
}  // namespace hadal

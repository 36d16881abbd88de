/*
 * Turns RIFF WAVE bytes into float samples and float samples back into 16-bit bytes. Parse walks
 * the chunks in file order: the format chunk goes through ParseFormat, which throws on anything
 * Sample can't convert, and the first data chunk after it is converted sample by sample and ends
 * the walk. Read only adds loading the file in front of Parse. Encode builds a fixed header and
 * one data chunk. No state is kept between calls.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/FileText.h"

namespace hadal {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Low byte first, whatever the machine's own order. The casts through unsigned char keep bytes
// from 0x80 up from spreading their sign into the higher bits. Nothing is checked here: the caller
// makes sure that four bytes exist at `at`.
std::uint32_t U32(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t U16(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    static_cast<unsigned char>(b[at + 1]) << 8);
}

struct Format {
  std::uint16_t tag = 0;
  int channels = 0;
  int sampleRate = 0;
  int bits = 0;
};

Format ParseFormat(std::string_view chunk) {
  if (chunk.size() < 16) throw WavError("the format chunk is too short");
  // A rate of 2^31 or more turns negative in the cast to int, so the check for a rate below 1
  // refuses it too.
  Format f{U16(chunk, 0), U16(chunk, 2), static_cast<int>(U32(chunk, 4)), U16(chunk, 14)};
  if (f.tag == kFormatExtensible) {
    // The tag read next takes bytes 24 and 25, so 26 bytes are the least that will do.
    if (chunk.size() < 26) throw WavError("the extensible format chunk is too short");
    f.tag = U16(chunk, 24);  // the first two bytes of the sub-format GUID
  }
  if (f.tag != kFormatPcm && f.tag != kFormatFloat)
    throw WavError("sample format " + std::to_string(f.tag) + " is not PCM or float");
  if (f.channels < 1 || f.sampleRate < 1) throw WavError("no channels or no sample rate");
  const bool okBits = f.tag == kFormatFloat
                          ? f.bits == 32
                          : (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
  if (!okBits) throw WavError(std::to_string(f.bits) + "-bit samples are not supported");
  return f;
}

float Sample(std::string_view d, std::size_t at, const Format& f) {
  if (f.tag == kFormatFloat) {
    const std::uint32_t u = U32(d, at);
    float v = 0;
    // Copies the bit pattern; a cast would convert the integer's value instead.
    std::memcpy(&v, &u, sizeof v);
    return v;
  }
  switch (f.bits) {
    case 8:
      // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 gives
      // about 0.992.
      return (static_cast<unsigned char>(d[at]) - 128) / 128.0f;
    case 16:
      return static_cast<std::int16_t>(U16(d, at)) / 32768.0f;
    case 24: {
      // Three bytes, put in the top of a 32-bit word so that the sign comes along.
      const std::uint32_t u =
          static_cast<std::uint32_t>(static_cast<unsigned char>(d[at])) << 8 |
          static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + 1])) << 16 |
          static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + 2])) << 24;
      // Bytes 00 00 40 become 0x40000000, and divided by 2^31 that is 0.5.
      return static_cast<float>(static_cast<std::int32_t>(u)) / 2147483648.0f;
    }
    default:
      return static_cast<float>(static_cast<std::int32_t>(U32(d, at))) / 2147483648.0f;
  }
}

void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
}

void PutU16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

Pcm WavFile::Parse(std::string_view b) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE")
    throw WavError("not a RIFF WAVE file");
  Format format;
  bool haveFormat = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string_view id = b.substr(at, 4);
    const std::size_t size = U32(b, at + 4);
    // Writers that stream (OpenAL's wave driver among them) may leave the size unset.
    const std::size_t avail = std::min(size, b.size() - at - 8);
    const std::string_view body = b.substr(at + 8, avail);
    if (id == "fmt ") {
      format = ParseFormat(body);
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) throw WavError("the data comes before the format");
      // ParseFormat let only 8, 16, 24 or 32 bits through, so the width is 1 to 4 and the division
      // below can't be by zero.
      const std::size_t width = static_cast<std::size_t>(format.bits / 8);
      const std::size_t count = body.size() / width;
      // Samples that don't fill a whole frame at the end are dropped: 7 samples in stereo leave 6.
      Pcm pcm{format.sampleRate, format.channels,
              std::vector<float>(count - count % format.channels)};
      for (std::size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] = Sample(body, i * width, format);
      return pcm;
    }
    // Chunks start at even offsets, so an odd size is followed by a pad byte: a chunk of 5 bytes
    // moves `at` by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  throw WavError("no data chunk");
}

Pcm WavFile::Read(const std::string& path) {
  std::string bytes;
  try {
    bytes = ReadDataFile(path);
  } catch (const FileTextError& e) {
    // Callers then have one error type to catch, for a file that can't be read as for bytes that
    // can't be parsed.
    throw WavError(e.what());
  }
  return Parse(bytes);
}

std::string WavFile::Encode(const Pcm& pcm) {
  const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
  std::string out = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data chunk's header make 36.
  PutU32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  PutU32(out, 16);
  PutU16(out, kFormatPcm);
  PutU16(out, static_cast<std::uint16_t>(pcm.channels));
  PutU32(out, static_cast<std::uint32_t>(pcm.sampleRate));
  PutU32(out, static_cast<std::uint32_t>(pcm.sampleRate * pcm.channels * 2));
  PutU16(out, static_cast<std::uint16_t>(pcm.channels * 2));
  PutU16(out, 16);
  out += "data";
  PutU32(out, dataBytes);
  for (float s : pcm.samples) {
    // Clamping comes first because a value beyond full scale would wrap around in the 16-bit cast.
    // Full scale is 32767 here but 32768 in Sample, so 1.0 reads back as about 0.99997.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    PutU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
  }
  return out;
}

}  // namespace hadal

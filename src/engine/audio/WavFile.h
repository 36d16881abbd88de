// RIFF WAVE files: reads 8-, 16-, 24- and 32-bit integer PCM and 32-bit float (plain or
// "extensible" headers); writes 16-bit PCM. Hand-written because the format is a few dozen
// lines and no packaged library is worth a dependency for it.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/audio/Pcm.h"

namespace hadal {

struct WavError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class WavFile {
 public:
  // Throws WavError saying what is wrong with the bytes.
  static Pcm Parse(std::string_view bytes);
  static Pcm Read(const std::string& path);
  static std::string Encode(const Pcm& pcm);  // 16-bit PCM
};

}  // namespace hadal

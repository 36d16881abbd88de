// Sound as samples: 32-bit floats from -1 to 1, channels interleaved, at a sample rate.
#pragma once

#include <vector>

namespace hadal {

struct Pcm {
  int sampleRate = 22050;
  int channels = 1;
  std::vector<float> samples;

  std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
  float seconds() const {
    return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0;
  }
  // One channel, the others averaged in (positional sources take mono sound only).
  Pcm Mono() const {
    if (channels == 1) return *this;
    Pcm out{sampleRate, 1, std::vector<float>(frames())};
    for (std::size_t f = 0; f < out.samples.size(); ++f) {
      float sum = 0;
      for (int c = 0; c < channels; ++c) sum += samples[f * channels + c];
      out.samples[f] = sum / static_cast<float>(channels);
    }
    return out;
  }
};

}  // namespace hadal

// A sound recipe (assets/audio/NAME.json): layers of oscillators or noise, each with filters,
// an envelope, slow modulations and soft clipping, mixed into one clip of `duration` seconds.
// The game's sounds are all made this way at load time. docs/sound-recipes.md lists the members.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hadal {

// The closest a layer may repeat: 100 times a second.
inline constexpr float kMinRepeatSeconds = 0.01f;

struct RecipeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class Wave { Sine, Square, Saw, Triangle, WhiteNoise, PinkNoise, BrownNoise };

enum class FilterType { Lowpass, Highpass, Bandpass };

// A slow change: `rate` times a second, `depth` wide (Hz for pitch, a fraction for loudness).
struct Modulation {
  float rate = 0;
  float depth = 0;
  bool on() const { return depth != 0 && rate > 0; }
};

struct FilterSpec {
  FilterType type = FilterType::Lowpass;
  float cutoff = 1000;     // Hz at the layer's start
  float cutoffEnd = 1000;  // Hz at its end (a sweep)
  float q = 0.7071f;
};

struct EnvelopePoint {
  float time = 0;  // seconds from the layer's start
  float level = 1;
};

struct LayerSpec {
  Wave wave = Wave::Sine;
  float frequency = 440;     // Hz at the start (oscillators)
  float frequencyEnd = 440;  // Hz at the end
  float amplitude = 1;
  float start = 0;     // seconds into the clip
  float length = 0;    // seconds it sounds
  float repeat = 0;    // when above 0 (and then at least kMinRepeatSeconds): sounds again every
                       // `repeat` seconds until the clip ends
  Modulation vibrato;  // sine wobble of the pitch
  Modulation tremolo;  // sine wobble of the loudness
  Modulation drift;    // random, smooth wander of the pitch
  Modulation flutter;  // random, smooth wander of the loudness (syllables, gusts)
  std::vector<FilterSpec> filters;      // applied in order
  std::vector<EnvelopePoint> envelope;  // straight lines between points; empty: level 1
  float drive = 0;                      // above 0: soft clipping, harder as it grows
  std::uint32_t seed = 1;
};

struct SoundRecipe {
  float duration = 1;
  int sampleRate = 22050;
  float gain = 1;
  float normalize = 0;      // above 0: scaled so that the loudest sample is this
  float loopCrossfade = 0;  // seconds of the end blended into the start, for seamless loops
  std::vector<LayerSpec> layers;

  // Throws RecipeError saying which member is wrong and why.
  static SoundRecipe Parse(std::string_view text);
};

}  // namespace hadal

#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "engine/audio/Biquad.h"

namespace hadal {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Uniform values in [-1, 1]. The standard library's distributions differ between
// implementations; the Mersenne Twister's raw output does not.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : gen_(seed) {}
  float Next() { return static_cast<float>(static_cast<double>(gen_()) / 2147483647.5 - 1.0); }

 private:
  std::mt19937 gen_;
};

// A value that wanders smoothly through [-1, 1], heading for a new random target `rate` times a
// second (cosine steps between the targets, so there are no clicks).
class Wander {
 public:
  Wander(std::uint32_t seed, float rate, int sampleRate)
      : noise_(seed * 2654435761u + 17),
        step_(rate / static_cast<float>(sampleRate)),
        from_(noise_.Next()),
        to_(noise_.Next()) {}
  float Next() {
    pos_ += step_;
    if (pos_ >= 1) {
      pos_ -= std::floor(pos_);
      from_ = to_;
      to_ = noise_.Next();
    }
    const float k = 0.5f - 0.5f * std::cos(pos_ * std::numbers::pi_v<float>);
    return from_ + (to_ - from_) * k;
  }

 private:
  Noise noise_;
  float step_;
  float pos_ = 0;
  float from_, to_;
};

// Takes the corner off a saw or square wave's jump, which keeps high notes from folding back
// into ugly low tones at the game's low sample rates (the "polyBLEP" correction).
float Blep(float phase, float inc) {
  if (phase < inc) {
    const float t = phase / inc;
    return t + t - t * t - 1;
  }
  if (phase > 1 - inc) {
    const float t = (phase - 1) / inc;
    return t * t + t + t + 1;
  }
  return 0;
}

// The raw source of one layer: an oscillator or coloured noise.
class Source {
 public:
  Source(const LayerSpec& l, Noise& noise) : wave_(l.wave), noise_(noise) {}

  float Next(float hz, int sampleRate) {
    const float inc = std::min(hz / static_cast<float>(sampleRate), 0.5f);
    const float p = phase_;
    phase_ += inc;
    if (phase_ >= 1) phase_ -= 1;
    switch (wave_) {
      case Wave::Sine:
        return std::sin(kTwoPi * p);
      case Wave::Triangle:
        return 4 * std::fabs(p - 0.5f) - 1;
      case Wave::Saw:
        return 2 * p - 1 - Blep(p, inc);
      case Wave::Square: {
        float q = p + 0.5f;
        if (q >= 1) q -= 1;
        return (p < 0.5f ? 1.0f : -1.0f) + Blep(p, inc) - Blep(q, inc);
      }
      case Wave::WhiteNoise:
        return noise_.Next();
      case Wave::PinkNoise:
        return Pink(noise_.Next());
      case Wave::BrownNoise:
        brown_ = (brown_ + 0.02f * noise_.Next()) / 1.02f;
        return brown_ * 3.5f;
    }
    return 0;
  }

 private:
  // Paul Kellet's economy pink filter: three one-pole stages summed.
  float Pink(float white) {
    b0_ = 0.99765f * b0_ + white * 0.0990460f;
    b1_ = 0.96300f * b1_ + white * 0.2965164f;
    b2_ = 0.57000f * b2_ + white * 1.0526913f;
    return (b0_ + b1_ + b2_ + white * 0.1848f) * 0.25f;
  }

  Wave wave_;
  Noise& noise_;
  float phase_ = 0;
  float brown_ = 0;
  float b0_ = 0, b1_ = 0, b2_ = 0;
};

float EnvelopeAt(const std::vector<EnvelopePoint>& points, float t) {
  if (points.empty()) return 1;
  if (t <= points.front().time) return points.front().level;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const EnvelopePoint& a = points[i - 1];
    const EnvelopePoint& b = points[i];
    if (t < b.time) {
      const float span = b.time - a.time;
      return span <= 0 ? b.level : a.level + (b.level - a.level) * (t - a.time) / span;
    }
  }
  return points.back().level;
}

float SoftClip(float x, float drive) {
  return drive > 0 ? std::tanh(drive * x) / std::tanh(drive) : x;
}

// Sweeps move evenly in pitch, not in Hz, as the ear hears them.
float LerpCutoff(const FilterSpec& f, float k) {
  return f.cutoff * std::pow(f.cutoffEnd / f.cutoff, k);
}

// One sounding of a layer, from sample `begin` for `count` samples, added into `out`.
// Samples between looks at the stop flag: about a millisecond of work.
constexpr std::size_t kStopCheck = 8192;

// False when `stop` was set part way (the samples are then incomplete).
bool RenderOnce(const LayerSpec& l, int sampleRate, Noise& noise, std::size_t begin,
                std::size_t count, std::vector<float>& out, const std::atomic<bool>* stop) {
  Source source(l, noise);
  std::vector<Biquad> filters;
  for (const auto& f : l.filters) filters.emplace_back(f.type, f.q);
  Wander drift(l.seed, l.drift.rate, sampleRate);
  Wander flutter(l.seed + 1, l.flutter.rate, sampleRate);
  const float length = static_cast<float>(count) / static_cast<float>(sampleRate);
  constexpr std::size_t kFilterUpdate = 16;  // samples between cutoff updates of a sweep
  for (std::size_t i = 0; i < count && begin + i < out.size(); ++i) {
    if (stop && i % kStopCheck == 0 && stop->load(std::memory_order_relaxed)) return false;
    const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
    const float k = length > 0 ? t / length : 0;
    if (i % kFilterUpdate == 0)
      for (std::size_t f = 0; f < filters.size(); ++f)
        filters[f].SetCutoff(LerpCutoff(l.filters[f], k), static_cast<float>(sampleRate));
    float hz = l.frequency + (l.frequencyEnd - l.frequency) * k;
    if (l.vibrato.on()) hz += l.vibrato.depth * std::sin(kTwoPi * l.vibrato.rate * t);
    if (l.drift.on()) hz += l.drift.depth * drift.Next();
    float x = source.Next(std::max(hz, 0.01f), sampleRate);
    for (auto& f : filters) x = f.Run(x);
    x = SoftClip(x, l.drive);
    float gain = l.amplitude * EnvelopeAt(l.envelope, t);
    if (l.tremolo.on())
      gain *= 1 - l.tremolo.depth * (0.5f + 0.5f * std::sin(kTwoPi * l.tremolo.rate * t));
    if (l.flutter.on())
      gain *= std::clamp(1 - l.flutter.depth * (0.5f + 0.5f * flutter.Next()), 0.0f, 1.0f);
    out[begin + i] += x * gain;
  }
  return true;
}

std::optional<Pcm> Synthesize(const SoundRecipe& r, const std::atomic<bool>* stop) {
  const auto frames =
      static_cast<std::size_t>(std::lround(r.duration * static_cast<float>(r.sampleRate)));
  const auto fade =
      static_cast<std::size_t>(std::lround(r.loopCrossfade * static_cast<float>(r.sampleRate)));
  std::vector<float> mix(frames + fade, 0.0f);
  for (const LayerSpec& l : r.layers) {
    Noise noise(l.seed);
    const auto count =
        static_cast<std::size_t>(std::lround(l.length * static_cast<float>(r.sampleRate)));
    // Counted with an integer: adding a small repeat to a float start stalls once the sum
    // stops changing.
    const float end = r.duration + r.loopCrossfade;
    const long repeats =
        l.repeat > 0 ? static_cast<long>(std::ceil((end - l.start) / l.repeat)) : 1;
    for (long n = 0; n < repeats; ++n) {
      const float t0 = l.start + static_cast<float>(n) * l.repeat;
      if (t0 >= end) break;
      if (!RenderOnce(l, r.sampleRate, noise,
                      static_cast<std::size_t>(std::lround(t0 * static_cast<float>(r.sampleRate))),
                      count, mix, stop))
        return std::nullopt;
    }
  }
  // The tail past the end fades into the start, so the last sample runs on into the first.
  for (std::size_t i = 0; i < fade; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(fade);
    mix[i] = mix[i] * k + mix[frames + i] * (1 - k);
  }
  mix.resize(frames);
  float scale = r.gain;
  if (r.normalize > 0) {
    float peak = 0;
    for (float s : mix) peak = std::max(peak, std::fabs(s));
    if (peak > 0) scale *= r.normalize / peak;
  }
  for (float& s : mix) s = std::clamp(s * scale, -1.0f, 1.0f);
  return Pcm{r.sampleRate, 1, std::move(mix)};
}

}  // namespace

Pcm SoundSynth::Render(const SoundRecipe& recipe) {
  return *Synthesize(recipe, nullptr);
}

std::optional<Pcm> SoundSynth::Render(const SoundRecipe& recipe, const std::atomic<bool>& stop) {
  return Synthesize(recipe, &stop);
}

}  // namespace hadal

// A two-pole filter (the audio EQ cookbook's low-pass, high-pass and band-pass), run sample by
// sample; the cutoff may change as it runs.
#pragma once

#include <cmath>
#include <numbers>

#include "engine/audio/SoundRecipe.h"

namespace hadal {

class Biquad {
 public:
  Biquad(FilterType type, float q) : type_(type), q_(q) {}

  void SetCutoff(float hz, float sampleRate) {
    const double w = 2 * std::numbers::pi * hz / sampleRate;
    const double alpha = std::sin(w) / (2 * q_);
    const double c = std::cos(w);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (type_) {
      case FilterType::Lowpass:
        b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
        break;
      case FilterType::Highpass:
        b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
        break;
      case FilterType::Bandpass:  // 0 dB at the centre
        b0 = alpha, b1 = 0, b2 = -alpha;
        break;
    }
    const double a0 = 1 + alpha;
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0;
    a1_ = -2 * c / a0, a2_ = (1 - alpha) / a0;
  }

  float Run(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_, x1_ = x;
    y2_ = y1_, y1_ = y;
    return static_cast<float>(y);
  }

 private:
  FilterType type_;
  double q_;
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace hadal

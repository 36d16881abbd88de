// The two loudness rules every backend shares: decibels to a linear factor, and the linear
// roll-off between a source's near and far distance.
#pragma once

#include <algorithm>
#include <cmath>

namespace hadal {

// Mixer levels are kept within these decibels; -80 dB is the mixer's silence.
inline constexpr float kMinDecibels = -80;
inline constexpr float kMaxDecibels = 20;

inline float ClampDecibels(float db) {
  return std::clamp(db, kMinDecibels, kMaxDecibels);
}

inline float DecibelsToGain(float db) {
  return std::pow(10.0f, ClampDecibels(db) / 20.0f);
}

// Full volume up to `near`, falling in a straight line to 0 at `far`, 0 beyond.
inline float LinearRolloff(float distance, float near, float far) {
  if (distance <= near) return 1;
  if (distance >= far) return 0;
  return 1 - (distance - near) / (far - near);
}

}  // namespace hadal

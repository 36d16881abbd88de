// The one seeded random source (--seed), so that a run can be replayed exactly.
#pragma once

#include <cstdint>
#include <random>

namespace hadal {

class Random {
 public:
  explicit Random(std::uint32_t seed = 1) : engine_(seed) {}
  void Seed(std::uint32_t seed) { engine_.seed(seed); }
  // A uniform float in the closed range [lo, hi].
  float Range(float lo, float hi) {
    if (hi < lo) return Range(hi, lo);
    const double u = static_cast<double>(engine_()) / static_cast<double>(std::mt19937::max());
    return static_cast<float>(lo + (hi - lo) * u);
  }
  // A uniform int in [lo, hi).
  int RangeInt(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>(engine_() % static_cast<std::uint32_t>(hi - lo));
  }

 private:
  std::mt19937 engine_;
};

}  // namespace hadal

// A colour gradient: colour keys over 0..1, evaluated by linear blending between the two keys
// around a point. Particles colour themselves over their life with one; the outside view tints
// a material with one.
//
// In scene data: [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 0, 0, 0]}].
#pragma once

#include <vector>

#include "platform/Math.h"
#include "platform/Reflection.h"

namespace hadal {

struct GradientKey {
  float time = 0;
  Color color{};
};

class Gradient {
 public:
  Gradient() = default;
  explicit Gradient(std::vector<GradientKey> keys);
  // Before the first key its colour, after the last its colour; empty gives white.
  Color Evaluate(float t) const;
  const std::vector<GradientKey>& keys() const { return keys_; }
  void SetKeys(std::vector<GradientKey> keys);

 private:
  std::vector<GradientKey> keys_;  // sorted by time
};

template <>
struct Describe<Gradient> : TypeDesc {
  std::string name() const override { return "gradient"; }
  Value get(const void* p) const override;
  void set(void* p, const Value& v, FieldContext& ctx) const override;
};

}  // namespace hadal

// A set of physics layers (0-31) that a query or a mover looks at. In scene files a mask is
// an array of layer numbers ([0, 9]) or a whole-number bitmask (513, or -1 for every layer);
// it is written back as the array.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/Reflection.h"

namespace hadal {

struct LayerMask {
  std::uint32_t bits = 0;  // a fresh mask sees nothing, as a fresh scene field should

  static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
  static constexpr LayerMask Nothing() { return {0}; }
  static constexpr LayerMask Of(std::initializer_list<int> layers) {
    LayerMask m;
    for (int l : layers)
      if (l >= 0 && l < 32) m.bits |= 1u << l;
    return m;
  }
  constexpr bool contains(int layer) const {
    return layer >= 0 && layer < 32 && (bits >> layer & 1u) != 0;
  }
  friend constexpr bool operator==(LayerMask a, LayerMask b) = default;
};

template <>
struct Describe<LayerMask> : TypeDesc {
  std::string name() const override { return "layer mask"; }
  Value get(const void* p) const override {
    const LayerMask m = *static_cast<const LayerMask*>(p);
    Value::Array layers;
    for (int l = 0; l < 32; ++l)
      if (m.contains(l)) layers.emplace_back(l);
    return layers;
  }
  void set(void* p, const Value& v, FieldContext&) const override {
    LayerMask m;
    if (v.isInt()) {
      const std::int64_t i = v.asInt();
      if (i < INT32_MIN || i > static_cast<std::int64_t>(UINT32_MAX))
        throw FieldError("a layer bitmask must fit in 32 bits");
      m.bits = static_cast<std::uint32_t>(i);
    } else if (v.isArray()) {
      for (const Value& e : v.asArray()) {
        if (!e.isInt()) WrongKind("a layer number", e);
        if (e.asInt() < 0 || e.asInt() > 31)
          throw FieldError("layer " + std::to_string(e.asInt()) + " is not in 0-31");
        m.bits |= 1u << e.asInt();
      }
    } else {
      WrongKind("a layer mask (an array of layer numbers or a whole-number bitmask)", v);
    }
    *static_cast<LayerMask*>(p) = m;
  }
};

}  // namespace hadal

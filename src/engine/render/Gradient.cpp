/*
 * Turns a list of timed colours into one colour for a given time, and converts that list to and
 * from data values. The constructor and the data reader both pass their keys through SetKeys,
 * whose sorting by time is what the search in Evaluate relies on. Times outside the keys take the
 * nearest end's colour, so nothing is extrapolated.
 */
#include "platform/render/Gradient.h"

#include <algorithm>

namespace hadal {

Gradient::Gradient(std::vector<GradientKey> keys) {
  SetKeys(std::move(keys));
}

void Gradient::SetKeys(std::vector<GradientKey> keys) {
  // The stable sort keeps keys of equal time in the order given, which decides the colours on
  // either side of a hard step.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
  keys_ = std::move(keys);
}

Color Gradient::Evaluate(float t) const {
  if (keys_.empty()) return {1, 1, 1, 1};
  if (t <= keys_.front().time) return keys_.front().color;
  if (t >= keys_.back().time) return keys_.back().color;
  // The tests above leave t strictly between the first and last times, so a key exists on both
  // sides. With keys at 0, 0.5 and 1, t = 0.6 picks 0.5 and 1 and blends by 0.2.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float x, const GradientKey& k) { return x < k.time; });
  const GradientKey& b = *next;
  const GradientKey& a = *(next - 1);
  const float span = b.time - a.time;
  return Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
}

Value Describe<Gradient>::get(const void* p) const {
  Value::Array keys;
  for (const GradientKey& k : static_cast<const Gradient*>(p)->keys())
    keys.emplace_back(
        Value::Object{{"time", FloatToDouble(k.time)}, {"color", TypeOf<Color>().get(&k.color)}});
  return keys;
}

void Describe<Gradient>::set(void* p, const Value& v, FieldContext& ctx) const {
  if (!v.isArray()) WrongKind("an array of {\"time\", \"color\"} keys", v);
  // Keys gather in a local list, so a bad one throws before the gradient has changed.
  std::vector<GradientKey> keys;
  for (const Value& k : v.asArray()) {
    const Value* time = k.find("time");
    const Value* color = k.find("color");
    if (!time || !color || k.asObject().size() != 2)
      throw FieldError("a gradient key is {\"time\": T, \"color\": [r, g, b, a]}");
    GradientKey key;
    TypeOf<float>().set(&key.time, *time, ctx);
    TypeOf<Color>().set(&key.color, *color, ctx);
    if (key.time < 0 || key.time > 1) throw FieldError("a gradient key's time is 0 to 1");
    keys.push_back(key);
  }
  static_cast<Gradient*>(p)->SetKeys(std::move(keys));
}

}  // namespace hadal

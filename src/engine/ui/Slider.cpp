/*
 * Holds a number within a range, changes it on left and right moves, and reports changes first to
 * the calls from scene data and then to code listeners. A value from scene data is stored
 * unconstrained before creation, and OnCreate brings it into range without notifying.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace hadal {

HADAL_REGISTER_COMPONENT(Slider);

float Slider::Constrain(float v) const {
  // The limits may be given in either order, so they are sorted before clamping.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

float Slider::normalizedValue() const {
  const float span = maxValue - minValue;
  // With minValue 10, maxValue 0 and value 2.5 this is -7.5 / -10 = 0.75; an empty range gives 0
  // instead of a division by zero.
  return std::fabs(span) < 1e-12f ? 0.0f : Clamp01((value_ - minValue) / span);
}

void Slider::SetValue(float v) {
  const float c = Constrain(v);
  // Compared after constraining, so pushing against a limit notifies nobody.
  if (c == value_) return;
  value_ = c;
  Notify();
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Constrain(v);
}

void Slider::Notify() {
  InvokeCalls(onValueChanged, *this);
  std::vector<int> ids;
  for (const auto& [id, fn] : listeners_) ids.push_back(id);
  // One copy of the value goes to all these listeners, even if one of them sets the slider again.
  const float v = value_;
  for (int id : ids) {
    auto it = listeners_.find(id);
    if (it != listeners_.end()) it->second(v);
  }
}

int Slider::AddListener(std::function<void(float)> listener) {
  const int id = nextListener_++;
  listeners_.emplace(id, std::move(listener));
  return id;
}

void Slider::RemoveListener(int id) {
  listeners_.erase(id);
}

bool Slider::OnMove(MoveDirection direction) {
  if (navigation == "vertical") return false;
  // Returning true keeps the selection here, even when the value is already at its limit; up and
  // down return false and let the selection move on.
  if (direction == MoveDirection::Left) {
    SetValue(value_ - step());
    return true;
  }
  if (direction == MoveDirection::Right) {
    SetValue(value_ + step());
    return true;
  }
  return false;
}

void Slider::OnCreate() {
  created_ = true;
  value_ = Constrain(value_);
}

void Slider::Declare(Declaration<Slider>& d) {
  d.base<Selectable>()
      .field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .property<float>(
          "value", [](const Slider& s) { return s.value(); },
          [](Slider& s, float v) {
            // Scene data may give the value before the range: keep it as given until
            // creation brings it into range.
            if (s.created_) {
              s.SetValue(v);
            } else {
              s.value_ = v;
            }
          })
      .field("onValueChanged", &Slider::onValueChanged)
      .field("backgroundColor", &Slider::backgroundColor)
      .field("fillColor", &Slider::fillColor)
      .field("handleColor", &Slider::handleColor)
      .operation("SetValue", &Slider::SetValue);
}

}  // namespace hadal

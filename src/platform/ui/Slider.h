// A slider: a value between minValue and maxValue (whole numbers only when asked), set by a
// pointer drag along it or stepped by left and right while it is selected (one unit for whole
// numbers, a tenth of the range otherwise). Every change of the value notifies the calls bound
// in scene data and the listeners added by code, with the new value; setting the value it
// already has notifies nobody.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiCall.h"

namespace hadal {

class Slider : public Selectable {
  HADAL_COMPONENT(Slider)
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  std::vector<UiCall> onValueChanged;
  Color backgroundColor{0.2f, 0.2f, 0.2f, 1};
  Color fillColor{0.75f, 0.75f, 0.75f, 1};
  Color handleColor{1, 1, 1, 1};

  float value() const { return value_; }
  // Clamps to the range (and rounds for whole numbers), then notifies if it changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // 0..1 along the range.
  float normalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }
  float step() const { return wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f; }

  int AddListener(std::function<void(float)> listener);
  void RemoveListener(int id);

  bool OnMove(MoveDirection direction) override;
  void OnPointerDown(Vec2 local) override { SetNormalizedValue(local.x); }
  void OnPointerDrag(Vec2 local) override { SetNormalizedValue(local.x); }
  // Scene data may give the value before the range; it is brought into range here.
  void OnCreate() override;
  static void Declare(Declaration<Slider>& d);

 private:
  // What tests and the console count here they read through engine/core/ObjectDiagnostics.h.
  friend class ObjectDiagnostics;

  float Constrain(float v) const;
  void Notify();

  float value_ = 0;
  bool created_ = false;
  std::map<int, std::function<void(float)>> listeners_;
  int nextListener_ = 1;
};

}  // namespace hadal

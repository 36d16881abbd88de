// An on-screen touch control: an area of the screen, given in fractions of its width and
// height from the bottom-left corner, that takes a finger on it which no other control holds
// and follows that finger, wherever it moves, until it lifts. Bindings name a control by `control`.
// Only enabled controls on active objects take touches, so hiding the on-screen controls'
// object switches them off. The input service tracks them while it polls, before any component
// runs, so every component sees the same state in a frame.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/SceneObject.h"

namespace hadal {

class TouchControl : public Component {
  HADAL_COMPONENT(TouchControl)
 public:
  std::string control;
  Vec2 areaMin{0, 0};
  Vec2 areaMax{1, 1};

  bool isTouched() const { return finger_ >= 0; }
  int heldFinger() const { return finger_; }  // -1 when none
  // Pixels from the bottom-left corner; (0, 0) while no finger is on the control.
  Vec2 touchPosition() const { return isTouched() ? position_ : Vec2{}; }
  // Where the finger came down, and how far it moved since the last frame (pixels).
  Vec2 startPosition() const { return isTouched() ? start_ : Vec2{}; }
  Vec2 touchDelta() const { return delta_; }

  // What an axis binding reads (x and y) and what a button binding reads.
  virtual Vec2 AxisValue() const { return isTouched() ? Vec2{1, 1} : Vec2{}; }
  bool ButtonValue() const { return isTouched(); }

  void OnEnable() override;
  void OnDisable() override;

  static void Declare(Declaration<TouchControl>& d) {
    d.field("control", &TouchControl::control)
        .field("areaMin", &TouchControl::areaMin)
        .field("areaMax", &TouchControl::areaMax)
        .property<bool>("isTouched", [](const TouchControl& t) { return t.isTouched(); })
        .property<Vec2>("touchPosition", [](const TouchControl& t) { return t.touchPosition(); });
  }

 private:
  // The input service follows the fingers of each frame for the controls that joined it.
  friend class InputService;
  // `screen` is the screen's size in pixels; `taken` holds the fingers other controls hold,
  // and this one adds its own.
  void Track(const std::vector<TouchPoint>& touches, Vec2 screen, std::set<int>& taken);
  void Release();
  bool Contains(Vec2 pixel, Vec2 screen) const;

  int finger_ = -1;
  Vec2 position_{};
  Vec2 start_{};
  Vec2 delta_{};
  bool registered_ = false;
};

}  // namespace hadal

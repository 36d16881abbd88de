// What a player sees of an on-screen touch pad: a ring where the finger came down and a knob
// under the finger, so the walk stick and the look pad show that they took the touch and which
// way they are being pushed. At rest both sit at `restAt` (fractions of the screen from the
// bottom-left corner), dim; with a finger on the pad they light up. A stick's knob stays within
// the stick's radius of the ring, where the stick reads full deflection.
#pragma once

#include "platform/SceneObject.h"
#include "platform/input/TouchPad.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace hadal {

class TouchPadVisual : public Component {
  HADAL_COMPONENT(TouchPadVisual)
 public:
  // The knob's width as a share of the ring's.
  static constexpr float KNOB_SHARE = 0.42f;
  Ref<TouchPad> pad;
  Ref<RectTransform> ring;
  Ref<RectTransform> knob;
  Vec2 restAt{0.5f, 0.5f};
  float restAlpha = 0.22f;
  float touchedAlpha = 0.6f;

  void OnFrame() override;
  // Places the drawing for a finger at `finger` that came down at `start` (pixels from the
  // bottom-left corner of a screen of `screen` pixels), or at rest when `touched` is false.
  void Place(bool touched, Vec2 start, Vec2 finger, Vec2 screen);

  static void Declare(Declaration<TouchPadVisual>& d) {
    d.field("pad", &TouchPadVisual::pad)
        .field("ring", &TouchPadVisual::ring)
        .field("knob", &TouchPadVisual::knob)
        .field("restAt", &TouchPadVisual::restAt)
        .field("restAlpha", &TouchPadVisual::restAlpha)
        .field("touchedAlpha", &TouchPadVisual::touchedAlpha);
  }
};

}  // namespace hadal

// Where a UI element sits inside its parent's rectangle, in canvas units. The anchors are
// fractions of the parent's rectangle (equal anchors fix a point, spread anchors stretch with
// the parent); `sizeDelta` is the element's size beyond the anchors' span; `pivot` is the
// point of the element (0..1 of its own rectangle) that the object's local position moves:
// that pivot sits at the anchors' reference point plus the transform's local x and y. The
// transform's local scale and rotation about z apply about the pivot, and to the children.
//
// An object under a canvas without a RectTransform fills its parent's rectangle.
#pragma once

#include "platform/SceneObject.h"

namespace hadal {

// A rectangle in canvas units: lower-left corner and size.
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;
  Vec2 center() const { return {x + width / 2, y + height / 2}; }
  bool Contains(Vec2 p) const {
    return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
  }
  friend bool operator==(const UiRect&, const UiRect&) = default;
};

class RectTransform : public Component {
  HADAL_COMPONENT(RectTransform)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  // The rectangle in its own frame (the pivot at the origin), canvas units, before its own
  // scale and rotation (the map readout takes the chart's width from here).
  UiRect rect() const;
  Vec2 size() const {
    const UiRect r = rect();
    return {r.width, r.height};
  }

  static void Declare(Declaration<RectTransform>& d) {
    d.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .property<Vec2>("size", [](const RectTransform& r) { return r.size(); });
  }
};

}  // namespace hadal

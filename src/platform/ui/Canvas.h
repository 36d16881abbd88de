// The root of a piece of UI. A screen-space canvas covers the window and is drawn over
// everything, scaled with the window from its reference resolution (a blend of the width and
// height ratios by `matchWidthOrHeight`, 0 width, 1 height). A world-space canvas is a flat
// panel in the scene at its object's transform, as big as its RectTransform's size in canvas
// units times the object's scale: the cabin's instrument readouts and labels.
//
// Children draw in scene order, later ones over earlier ones; screen canvases in order of
// `sortOrder`.
#pragma once

#include <string>

#include "platform/SceneObject.h"

namespace hadal {

enum class CanvasMode { Screen, World };

class Canvas : public Component {
  HADAL_COMPONENT(Canvas)
 public:
  CanvasMode renderMode = CanvasMode::Screen;
  int sortOrder = 0;
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;
  // Instead of the blend, the smaller of the two ratios: the whole reference rectangle is on
  // screen at every size and shape, with room to spare on the longer side (the menu, which
  // must fit a phone's wide screen and a small window alike).
  bool fitWhole = false;

  bool isWorldSpace() const { return renderMode == CanvasMode::World; }
  // Canvas units to screen pixels for a screen canvas on a screen of this size.
  float ScaleFor(Vec2 screenPixels) const;

  static void Declare(Declaration<Canvas>& d);
};

}  // namespace hadal

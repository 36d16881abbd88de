// Where every UI element of the world lies: one pass over each canvas's tree that works out
// each element's rectangle, its frame (canvas units, through the scales and rotations of its
// parents), and the alpha, interactable and pointer-blocking flags its UI groups give it.
// The drawing, the pointer's hit tests and keyboard navigation all read this one layout.
#pragma once

#include <optional>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace hadal {

class World;

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine2 operator*(const Affine2& o) const;
  Affine2 Inverse() const;
  static Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2 RotateScale(float radians, Vec2 scale);
};

struct UiNode {
  SceneObject* object = nullptr;
  UiRect rect;       // in the element's own frame, canvas units
  Affine2 toCanvas;  // the element's frame to its canvas's units
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

struct UiCanvasLayout {
  Canvas* canvas = nullptr;
  // Screen canvases: canvas units to pixels. World canvases: 1 (their transform scales them).
  float scale = 1;
  UiRect rect;                // the canvas's own rectangle in canvas units
  std::vector<UiNode> nodes;  // drawing order, the canvas's own object first
};

class UiLayout {
 public:
  // Root canvases on active objects: world-space ones first, then screen-space ones by
  // sortOrder (a stable order, so equal orders keep the scene's order).
  static std::vector<UiCanvasLayout> Build(const World& world, Vec2 screenPixels);
  static UiCanvasLayout BuildCanvas(Canvas& canvas, Vec2 screenPixels);
  // The rectangle of one element in its parent's frame (RectTransform::rect()).
  static UiRect RectOf(const SceneObject& object, Vec2 screenPixels);
  // The screen size the UI lays itself out for (the renderer's, else 1280 x 720).
  static Vec2 ScreenOf(const World& world);
  // Where an element lies on the screen, in pixels from the bottom-left corner, with the alpha
  // and flags its UI groups give it; nullopt when it is not on an active screen canvas.
  struct Placed {
    UiRect rect;
    float alpha = 1;
    bool interactable = true;
  };
  static std::optional<Placed> ScreenRectOf(const World& world, const SceneObject& object);
};

}  // namespace hadal

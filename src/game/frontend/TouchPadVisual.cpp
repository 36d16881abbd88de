#include "game/frontend/TouchPadVisual.h"

#include "platform/Renderer.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(TouchPadVisual);

namespace {

// Pins an element's centre to a point given in fractions of the screen: its anchors meet there,
// so it stays put whatever the canvas's scale.
void PinAt(RectTransform& r, Vec2 fraction) {
  r.anchorMin = r.anchorMax = fraction;
  r.pivot = {0.5f, 0.5f};
  const Vec3 p = r.object().transform().localPosition();
  r.object().transform().setLocalPosition({0, 0, p.z});
}

// Canvas units to pixels for the screen canvas the element is drawn on (0 when none).
float CanvasScale(const RectTransform& r, Vec2 screen) {
  float scale = 0;
  for (const SceneObject* o = &r.object(); o; o = o->parent())
    if (const Canvas* c = o->GetComponent<Canvas>(); c && !c->isWorldSpace())
      scale = c->ScaleFor(screen);  // the outermost wins: nested canvases draw at its scale
  return scale;
}

void SetAlpha(RectTransform* r, float alpha) {
  if (!r) return;
  if (Image* image = r->object().GetComponent<Image>()) image->color.a = alpha;
}

}  // namespace

void TouchPadVisual::OnFrame() {
  const IRenderer* renderer = services().renderer;
  const Vec2 screen = renderer ? renderer->screenSize() : Vec2{1280, 720};
  const bool touched = pad && pad->isTouched();
  Place(touched, touched ? pad->startPosition() : Vec2{}, touched ? pad->touchPosition() : Vec2{},
        screen);
}

void TouchPadVisual::Place(bool touched, Vec2 start, Vec2 finger, Vec2 screen) {
  if (screen.x <= 0 || screen.y <= 0) return;
  const Vec2 toFraction{1 / screen.x, 1 / screen.y};
  auto fraction = [&](Vec2 p) { return Vec2{p.x * toFraction.x, p.y * toFraction.y}; };
  Vec2 ringAt = restAt, knobAt = restAt;
  if (touched) {
    ringAt = fraction(start);
    Vec2 push = finger - start;
    const float radius = pad ? pad->stickRadius : 0;
    const float length = push.length();
    if (radius > 0 && length > radius) push = push * (radius / length);
    knobAt = fraction(start + push);
  }
  if (ring) PinAt(*ring, ringAt);
  if (knob) PinAt(*knob, knobAt);
  // A stick's ring is as wide as the reach of its knob, which is given in pixels.
  const float radius = pad ? pad->stickRadius : 0;
  if (ring && radius > 0)
    if (const float scale = CanvasScale(*ring, screen); scale > 0) {
      const float across = 2 * radius / scale;
      ring->sizeDelta = {across, across};
      if (knob) knob->sizeDelta = Vec2{across, across} * KNOB_SHARE;
    }
  const float alpha = touched ? touchedAlpha : restAlpha;
  SetAlpha(ring.get(), alpha);
  SetAlpha(knob.get(), alpha);
}

}  // namespace hadal

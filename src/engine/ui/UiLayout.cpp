/*
 * Turns canvases and the objects under them into flat lists of nodes, each with a rectangle in its
 * own frame, a transform to the canvas and the combined state of its groups. Build picks and
 * orders the root canvases, BuildCanvas lays out one of them, and Walk goes down its tree, calling
 * Place for geometry and Apply for groups. RectOf and ScreenRectOf answer for a single object: the
 * first places only the chain from the canvas down, the second builds all the layouts and searches
 * them. Nodes hold plain pointers to scene objects, so a layout must not outlive them.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/Renderer.h"
#include "platform/World.h"
#include "platform/ui/UIGroup.h"

namespace hadal {

namespace {

// What the groups from the root down to some object add up to; the defaults are those of an object
// with no group.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocks = true;
};

GroupState Apply(GroupState s, const SceneObject& o) {
  const UIGroup* g = o.GetComponent<UIGroup>();
  if (!g) return s;
  // Dropping the inherited state must come before this group's own values. Under a parent at alpha
  // 0.5, a group at 0.5 gives 0.25, or 0.5 when it ignores its parents.
  if (g->ignoreParentGroups) s = GroupState{};
  s.alpha *= Clamp01(g->alpha);
  s.interactable = s.interactable && g->interactable;
  s.blocks = s.blocks && g->blocksRaycasts;
  return s;
}

// The groups above the canvas count too; a group that ignores its parents stops the chain.
GroupState StateAbove(const SceneObject& canvasObject) {
  std::vector<const SceneObject*> chain;
  // Collected from the nearest parent upwards and applied in reverse, because a group that ignores
  // its parents must reset what came from above it, not what comes below.
  for (const SceneObject* p = canvasObject.parent(); p; p = p->parent()) chain.push_back(p);
  GroupState s;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) s = Apply(s, **it);
  return s;
}

struct Placed {
  UiRect rect;       // own frame
  Affine2 toParent;  // own frame to the parent's frame
};

// The element's rectangle in its parent's frame, and its own frame, given the parent's
// rectangle (in the parent's frame).
Placed Place(const SceneObject& o, const UiRect& parent) {
  const RectTransform* rt = o.GetComponent<RectTransform>();
  const Transform& t = o.transform();
  const Vec3 lp = t.localPosition();
  const Vec3 ls = t.localScale();
  const float angle = t.localEulerAngles().z * 3.14159265f / 180.0f;
  Placed out;
  if (!rt) {
    // Fills the parent, moved by its local position about the parent's centre.
    out.rect = {-parent.width / 2, -parent.height / 2, parent.width, parent.height};
    // The rectangle is centred on its own origin, so that origin has to land on the parent's
    // centre before the local position is added.
    const Vec2 pivot = parent.center() + Vec2{lp.x, lp.y};
    out.toParent = Affine2::Translate(pivot) * Affine2::RotateScale(angle, {ls.x, ls.y});
    return out;
  }
  // Along x, with a parent from 0 to 200, anchors at 0.25 and 0.75 give 50 and 150, a span of 100.
  // A sizeDelta of 20 makes the width 120. A pivot of 0.5 puts the reference at 100, and a local
  // position of 5 moves it to 105. The rectangle starts at -60 in its own frame, so unscaled it
  // covers 45 to 165 in the parent's.
  const Vec2 amin{parent.x + rt->anchorMin.x * parent.width,
                  parent.y + rt->anchorMin.y * parent.height};
  const Vec2 amax{parent.x + rt->anchorMax.x * parent.width,
                  parent.y + rt->anchorMax.y * parent.height};
  const Vec2 span = amax - amin;
  // A sizeDelta more negative than the span gives an empty rectangle, not an inverted one.
  const float w = std::max(0.0f, span.x + rt->sizeDelta.x);
  const float h = std::max(0.0f, span.y + rt->sizeDelta.y);
  const Vec2 reference{amin.x + rt->pivot.x * span.x, amin.y + rt->pivot.y * span.y};
  const Vec2 pivot = reference + Vec2{lp.x, lp.y};
  out.rect = {-rt->pivot.x * w, -rt->pivot.y * h, w, h};
  out.toParent = Affine2::Translate(pivot) * Affine2::RotateScale(angle, {ls.x, ls.y});
  return out;
}

// Adds each object before its children, depth first. The group state is passed by value, so one
// sibling's groups do not affect the next.
void Walk(SceneObject& o, const UiRect& parentRect, const Affine2& parentToCanvas, GroupState s,
          std::vector<UiNode>& out) {
  // The whole subtree is left out, not just this object.
  if (!o.activeInHierarchy() || o.destroyed()) return;
  const Placed p = Place(o, parentRect);
  s = Apply(s, o);
  UiNode node;
  node.object = &o;
  node.rect = p.rect;
  // The right-hand transform applies first: own frame to parent, then parent to canvas.
  node.toCanvas = parentToCanvas * p.toParent;
  node.alpha = s.alpha;
  node.interactable = s.interactable;
  node.blocksRaycasts = s.blocks;
  out.push_back(node);
  const Affine2 frame = node.toCanvas;
  const UiRect rect = node.rect;
  for (SceneObject* c : o.children()) Walk(*c, rect, frame, s, out);
}

bool HasCanvasAbove(const SceneObject& o) {
  for (const SceneObject* p = o.parent(); p; p = p->parent())
    if (p->GetComponent<Canvas>()) return true;
  return false;
}

// The canvas's own rectangle (canvas units) and its units-to-pixels scale, without its tree.
void CanvasFrame(const Canvas& canvas, Vec2 screen, UiRect& rect, float& scale) {
  if (canvas.isWorldSpace()) {
    // A world canvas takes its size from its own RectTransform, or 100 by 100 units without one,
    // with its pivot at the origin. The screen size plays no part.
    const RectTransform* rt = canvas.object().GetComponent<RectTransform>();
    const Vec2 size = rt ? rt->sizeDelta : Vec2{100, 100};
    const Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    scale = 1;
  } else {
    scale = canvas.ScaleFor(screen);
    // Dividing by the scale gives canvas units: a 2560x1440 screen at scale 2 is 1280 by 720
    // units.
    rect = {0, 0, screen.x / scale, screen.y / scale};
  }
}

}  // namespace

Affine2 Affine2::operator*(const Affine2& o) const {
  // The columns are (a, b), (c, d) and the translation (tx, ty); the product maps a point through
  // `o` first and then through this.
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::Inverse() const {
  const float det = a * d - b * c;
  // An element scaled to zero has no inverse; the all-zero result avoids dividing by almost
  // nothing, and callers get no error.
  if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
  const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // The translation is undone through the inverted matrix, hence the negated products.
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine2 Affine2::RotateScale(float radians, Vec2 scale) {
  const float cs = std::cos(radians), sn = std::sin(radians);
  return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, 0, 0};
}

UiCanvasLayout UiLayout::BuildCanvas(Canvas& canvas, Vec2 screen) {
  UiCanvasLayout layout;
  layout.canvas = &canvas;
  SceneObject& root = canvas.object();
  GroupState s = Apply(StateAbove(root), root);
  CanvasFrame(canvas, screen, layout.rect, layout.scale);
  // The canvas's own node comes first. Its object's position, rotation and scale are not applied
  // here, as its rectangle is the frame the rest is measured in.
  UiNode self;
  self.object = &root;
  self.rect = layout.rect;
  self.alpha = s.alpha;
  self.interactable = s.interactable;
  self.blocksRaycasts = s.blocks;
  layout.nodes.push_back(self);
  for (SceneObject* c : root.children()) Walk(*c, layout.rect, Affine2{}, s, layout.nodes);
  return layout;
}

std::vector<UiCanvasLayout> UiLayout::Build(const World& world, Vec2 screen) {
  std::vector<Canvas*> canvases;
  // A canvas below another is laid out as part of the upper one's tree. The test looks for the
  // component alone, so an upper canvas that is disabled still keeps the lower one out.
  for (Canvas* c : world.Enabled<Canvas>())
    if (!HasCanvasAbove(c->object())) canvases.push_back(c);
  // World canvases come first, then screen canvases by rising sortOrder. World canvases compare as
  // equal, and the stable sort keeps equals in the order the world gave them.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    if (a->isWorldSpace() != b->isWorldSpace()) return a->isWorldSpace();
    return !a->isWorldSpace() && a->sortOrder < b->sortOrder;
  });
  std::vector<UiCanvasLayout> out;
  out.reserve(canvases.size());
  for (Canvas* c : canvases) out.push_back(BuildCanvas(*c, screen));
  return out;
}

// The result is in the object's own frame and in canvas units, without scale or rotation. Inactive
// objects get an answer too, unlike in Build.
UiRect UiLayout::RectOf(const SceneObject& object, Vec2 screen) {
  // The object up to its root canvas, the highest object above it with a canvas.
  std::vector<const SceneObject*> chain;
  const SceneObject* canvasObject = nullptr;
  std::size_t canvasAt = 0;
  for (const SceneObject* o = &object; o; o = o->parent()) {
    chain.push_back(o);
    if (o->GetComponent<Canvas>()) {
      canvasObject = o;
      // Each canvas met on the way up replaces the last, so the highest one wins; the resize below
      // then cuts off whatever lies above it.
      canvasAt = chain.size();
    }
  }
  chain.resize(canvasAt);
  // With no canvas there is no parent rectangle to stretch over, so sizeDelta alone is the size.
  if (!canvasObject) {
    const RectTransform* rt = object.GetComponent<RectTransform>();
    const Vec2 size = rt ? rt->sizeDelta : Vec2{};
    const Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  }
  // Only the canvas's own rectangle is needed, not the layout of its whole tree.
  UiRect rect;
  float scale = 1;
  CanvasFrame(*canvasObject->GetComponent<Canvas>(), screen, rect, scale);
  if (chain.size() == 1) return rect;
  // Walk down from the canvas: each step's rectangle is in its own frame, which is what its
  // child is placed in.
  for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) rect = Place(**it, rect).rect;
  return rect;
}

Vec2 UiLayout::ScreenOf(const World& world) {
  if (const IRenderer* r = world.services().renderer) return r->screenSize();
  // With no renderer to ask, layout assumes this size.
  return {1280, 720};
}

std::optional<UiLayout::Placed> UiLayout::ScreenRectOf(const World& world,
                                                       const SceneObject& object) {
  // Each call lays out all the root canvases afresh. Objects that are inactive, under a world
  // canvas or under none give nullopt.
  for (const UiCanvasLayout& layout : Build(world, ScreenOf(world))) {
    if (layout.canvas->isWorldSpace()) continue;
    for (const UiNode& n : layout.nodes) {
      if (n.object != &object) continue;
      const Vec2 p0 = n.toCanvas.Apply({n.rect.x, n.rect.y}) * layout.scale;
      const Vec2 p1 =
          n.toCanvas.Apply({n.rect.x + n.rect.width, n.rect.y + n.rect.height}) * layout.scale;
      // A negative scale can swap the two corners, so they are sorted to keep width and height
      // from going negative.
      const float x0 = std::min(p0.x, p1.x), y0 = std::min(p0.y, p1.y);
      // Inside this method the name means UiLayout::Placed, not the struct Place returns.
      return Placed{
          {x0, y0, std::max(p0.x, p1.x) - x0, std::max(p0.y, p1.y) - y0}, n.alpha, n.interactable};
    }
  }
  return std::nullopt;
}

}  // namespace hadal

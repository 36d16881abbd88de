/*
 * Tracks which selectable has the selection and which the hover, and routes key moves and pointer
 * events to them. Move offers a step to the selected element first and otherwise lets FindNext
 * pick a neighbour. Pointer events work on a freshly built layout, in which HitTest finds the
 * topmost element that catches the point; a press is remembered per pointer id from PointerDown to
 * PointerUp, so drags and the release reach the element first pressed. Both routes end in
 * SetSelected, the one place that changes the selection and tells the handlers.
 */
#include "engine/ui/UiService.h"

#include <algorithm>

#include "platform/World.h"
#include "platform/ui/Image.h"

namespace hadal {

namespace {

// The centre of a selectable in its canvas's units, or false when it is not laid out on an
// active canvas. Navigation compares places within one layout pass.
struct Place {
  Vec2 center{};
  Vec2 halfSize{};
  const Canvas* canvas = nullptr;
};

bool PlaceOf(const Selectable& s, Place& out) {
  for (const SceneObject* o = &s.object(); o; o = o->parent()) {
    Canvas* c = o->GetComponent<Canvas>();
    if (!c) continue;
    bool root = true;
    for (const SceneObject* p = o->parent(); p; p = p->parent())
      if (p->GetComponent<Canvas>()) root = false;
    // A canvas nested inside another is passed over, and the climb goes on to the outermost one,
    // whose layout holds the whole tree.
    if (!root) continue;
    const UiCanvasLayout layout = UiLayout::BuildCanvas(*c, UiLayout::ScreenOf(s.world()));
    for (const UiNode& n : layout.nodes)
      if (n.object == &s.object()) {
        const Vec2 p0 = n.toCanvas.Apply({n.rect.x, n.rect.y});
        const Vec2 p1 = n.toCanvas.Apply({n.rect.x + n.rect.width, n.rect.y + n.rect.height});
        // The midpoint of two opposite corners stays the centre under any affine map, rotations
        // included. The absolute values below keep the half size positive when a scale mirrors the
        // element.
        out.center = (p0 + p1) * 0.5f;
        out.halfSize = {std::fabs(p1.x - p0.x) / 2, std::fabs(p1.y - p0.y) / 2};
        out.canvas = c;
        return true;
      }
    return false;
  }
  return false;
}

Vec2 DirectionVector(MoveDirection d) {
  switch (d) {
    case MoveDirection::Left:
      return {-1, 0};
    case MoveDirection::Right:
      return {1, 0};
    case MoveDirection::Up:
      return {0, 1};
    case MoveDirection::Down:
      return {0, -1};
    case MoveDirection::None:
      break;
  }
  return {0, 0};
}

// Modes other than the four named here allow every direction. "vertical" would also let None
// through, so FindNext turns None away before asking.
bool Allows(const std::string& mode, MoveDirection d) {
  const bool horizontal = d == MoveDirection::Left || d == MoveDirection::Right;
  if (mode == "none" || mode == "explicit") return false;
  if (mode == "horizontal") return horizontal;
  if (mode == "vertical") return !horizontal;
  return true;
}

// This applies to the element being left as well as to targets: Move treats a selected element
// that fails it as no selection at all.
bool Navigable(const Selectable& s) {
  return s.isActiveAndEnabled() && s.IsInteractable() && s.navigation != "none";
}

}  // namespace

void UiService::Register(Selectable& s) {
  // Dropping an earlier entry for the same element prevents duplicates and puts it at the end of
  // the list; references that have gone empty are swept out too. The order matters, as Move starts
  // from the first navigable entry and FindNext settles ties by it.
  std::erase_if(registered_, [&](const Ref<Selectable>& r) { return !r || r.get() == &s; });
  registered_.emplace_back(&s);
}

void UiService::Unregister(Selectable& s) {
  std::erase_if(registered_, [&](const Ref<Selectable>& r) { return !r || r.get() == &s; });
  // Going through SetSelected lets the element's handlers hear OnDeselect before it leaves.
  if (selected_.get() == &s) SetSelected(nullptr);
  if (hovered_.get() == &s) hovered_.reset();
}

std::vector<Selectable*> UiService::selectables() const {
  std::vector<Selectable*> out;
  for (const auto& r : registered_)
    if (Selectable* s = r.get()) out.push_back(s);
  return out;
}

void UiService::SetSelected(Selectable* s) {
  Selectable* old = selected_.get();
  // Selecting the same element again tells nobody, so a mouse moving about inside one element does
  // not repeat OnSelect.
  if (old == s) return;
  // The selection changes before the handlers run, so a handler that asks for selected() gets the
  // new one.
  selected_.reset(s);
  if (old)
    for (ISelectHandler* h : old->object().GetComponents<ISelectHandler>()) h->OnDeselect();
  if (s)
    for (ISelectHandler* h : s->object().GetComponents<ISelectHandler>()) h->OnSelect();
}

Selectable* UiService::FindNext(const Selectable& from, MoveDirection direction) const {
  if (from.navigation == "explicit") {
    const Ref<Selectable>* link = nullptr;
    switch (direction) {
      case MoveDirection::Left:
        link = &from.selectOnLeft;
        break;
      case MoveDirection::Right:
        link = &from.selectOnRight;
        break;
      case MoveDirection::Up:
        link = &from.selectOnUp;
        break;
      case MoveDirection::Down:
        link = &from.selectOnDown;
        break;
      case MoveDirection::None:
        return nullptr;
    }
    Selectable* target = link->get();
    // An explicit link that is empty or leads to an element that cannot be used ends the move;
    // there is no fallback to the search by place.
    return target && Navigable(*target) ? target : nullptr;
  }
  if (direction == MoveDirection::None || !Allows(from.navigation, direction)) return nullptr;
  Place origin;
  if (!PlaceOf(from, origin)) return nullptr;
  const Vec2 dir = DirectionVector(direction);
  // Start from the edge of the element that faces the direction, so that a wide neighbour
  // beside a narrow one is judged from where the selection leaves.
  const Vec2 start{origin.center.x + dir.x * origin.halfSize.x,
                   origin.center.y + dir.y * origin.halfSize.y};
  Selectable* best = nullptr;
  float bestScore = 0;
  for (const auto& r : registered_) {
    Selectable* s = r.get();
    if (!s || s == &from || !Navigable(*s)) continue;
    Place p;
    if (!PlaceOf(*s, p) || p.canvas != origin.canvas) continue;
    const Vec2 v = p.center - start;
    const float along = dir.x * v.x + dir.y * v.y;
    // Elements behind or level with the starting edge are out, which also keeps the division below
    // from meeting a zero distance.
    if (along <= 0) continue;
    // Straight ahead and near wins: the cosine to the direction over the distance.
    const float score = along / (v.x * v.x + v.y * v.y);
    // An element 100 units straight ahead scores 100 / 10000 = 0.01, and one 100 ahead and 100
    // aside scores 100 / 20000 = 0.005. On equal scores the one registered earlier stays.
    if (score > bestScore) {
      bestScore = score;
      best = s;
    }
  }
  return best;
}

void UiService::Move(MoveDirection direction) {
  if (direction == MoveDirection::None) return;
  Selectable* current = selected_.get();
  // Without a usable selection the key press only picks a starting element; its direction is not
  // applied.
  if (!current || !Navigable(*current)) {
    for (Selectable* s : selectables())
      if (Navigable(*s)) {
        SetSelected(s);
        return;
      }
    return;
  }
  // An element that returns true has used the step itself, and the selection stays where it is.
  if (current->OnMove(direction)) return;
  if (Selectable* next = FindNext(*current, direction)) SetSelected(next);
}

void UiService::Submit() {
  Selectable* s = selected_.get();
  // The navigation mode is not asked here, so an element with "none" that was selected by pointer
  // can still be submitted.
  if (s && s->isActiveAndEnabled() && s->IsInteractable()) s->OnSubmit();
}

// Turns pixels into fractions of the node's rectangle. With a scale of 2, pixel x 300 is canvas x
// 150; in an unrotated rectangle from 100 with width 200 that gives 0.25. An axis with no size
// gives 0 instead of a division by zero.
Vec2 UiService::LocalIn(const UiCanvasLayout& layout, const UiNode& node, Vec2 screen) {
  const Vec2 canvasPoint = screen * (1.0f / layout.scale);
  const Vec2 p = node.toCanvas.Inverse().Apply(canvasPoint);
  return {node.rect.width > 0 ? (p.x - node.rect.x) / node.rect.width : 0,
          node.rect.height > 0 ? (p.y - node.rect.y) / node.rect.height : 0};
}

UiService::Hit UiService::HitTest(const std::vector<UiCanvasLayout>& layouts, Vec2 screen) const {
  Hit hit;
  // Both loops run backwards through the drawing order, so what is drawn last, on top, is tried
  // first.
  for (auto layout = layouts.rbegin(); layout != layouts.rend(); ++layout) {
    if (layout->canvas->isWorldSpace()) continue;
    for (auto node = layout->nodes.rbegin(); node != layout->nodes.rend(); ++node) {
      if (!node->blocksRaycasts) continue;
      const Image* image = node->object->GetComponent<Image>();
      Selectable* own = node->object->GetComponent<Selectable>();
      const bool catches =
          (image && image->enabled() && image->raycastTarget) || (own && own->enabled());
      if (!catches) continue;
      const Vec2 local = LocalIn(*layout, *node, screen);
      if (local.x < 0 || local.y < 0 || local.x > 1 || local.y > 1) continue;
      hit.blocked = true;
      // The press goes to the nearest selectable at or above the element caught (a button's
      // label passes it to the button).
      for (SceneObject* o = node->object; o; o = o->parent()) {
        Selectable* s = o->GetComponent<Selectable>();
        if (!s || !s->enabled()) continue;
        // A selectable that is not interactable swallows the press; it is not handed on to one
        // further up.
        if (!s->IsInteractable()) break;
        for (const UiNode& n : layout->nodes)
          if (n.object == o && n.interactable) {
            hit.selectable = s;
            // This points into the caller's layouts, so the hit must not outlive them.
            hit.node = &n;
            hit.local = LocalIn(*layout, n, screen);
          }
        break;
      }
      return hit;
    }
  }
  return hit;
}

void UiService::PointerDown(World& world, int id, Vec2 screen) {
  const auto layouts = UiLayout::Build(world, UiLayout::ScreenOf(world));
  const Hit hit = HitTest(layouts, screen);
  Pointer& p = pointers_[id];
  // The entry is set even when nothing was hit, which clears any earlier press under this id.
  p.pressed.reset(hit.selectable);
  if (!hit.selectable) return;
  hit.selectable->SetPressed(true);
  SetSelected(hit.selectable);
  hit.selectable->OnPointerDown(hit.local);
}

void UiService::PointerMove(World& world, int id, Vec2 screen) {
  const auto layouts = UiLayout::Build(world, UiLayout::ScreenOf(world));
  auto it = pointers_.find(id);
  Selectable* pressed = it == pointers_.end() ? nullptr : it->second.pressed.get();
  if (pressed) {
    for (const UiCanvasLayout& l : layouts)
      for (const UiNode& n : l.nodes)
        if (n.object == &pressed->object()) pressed->OnPointerDrag(LocalIn(l, n, screen));
  }
  // Only pointer 0 drives the hover and the selection that follows it.
  if (id != 0) return;
  Selectable* over = HitTest(layouts, screen).selectable;
  if (hovered_.get() != over) {
    if (Selectable* old = hovered_.get()) old->SetHovered(false);
    hovered_.reset(over);
    if (over) over->SetHovered(true);
  }
  // One highlight, following the device used last: a mouse that moves over an element makes
  // it the selection, so Enter and the pad act on what the pointer shows, until the keys or
  // the pad move the selection on.
  if (over && !pressed) SetSelected(over);
}

void UiService::PointerUp(World& world, int id, Vec2 screen) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  Selectable* pressed = it->second.pressed.get();
  // The press is forgotten before the element is told, and also when the element no longer exists.
  pointers_.erase(it);
  if (!pressed) return;
  const auto layouts = UiLayout::Build(world, UiLayout::ScreenOf(world));
  // Releasing on a button's label still counts as inside, because HitTest climbs from the label to
  // the button.
  const bool inside = HitTest(layouts, screen).selectable == pressed;
  pressed->SetPressed(false);
  pressed->OnPointerUp(inside);
}

bool UiService::IsPointerOverUi(World& world, Vec2 screen) const {
  // An image that catches the pointer counts even with no selectable at or above it.
  return HitTest(UiLayout::Build(world, UiLayout::ScreenOf(world)), screen).blocked;
}

}  // namespace hadal

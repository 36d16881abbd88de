/*
 * Keeps one built UI layout and decides on each request whether it can be handed out again. Get
 * asks StillHolds first; when that fails it builds afresh, and Record walks the new layout to note
 * which components fed it and what they held. StillHolds later reads those components again
 * through Read and compares the results with the noted ones, so Read has to cover whatever the
 * layout depends on. The kept values describe one world at one screen size.
 */
#include "engine/ui/UiLayoutCache.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/core/WorldControl.h"
#include "platform/World.h"
#include "platform/ui/UIGroup.h"

namespace hadal {

// Each part has fixed slots: rectangle 0 to 7, group 8 to 11, transform 12 to 21, canvas 22 to 27.
// Setting i by hand keeps a later part in place when an earlier one is missing, whose slots stay
// zero. A new field needs a longer array and shifted starts.
UiLayoutCache::Inputs UiLayoutCache::Read(const Source& s) {
  Inputs in{};
  std::size_t i = 0;
  auto put = [&](float v) { in[i++] = v; };
  auto put2 = [&](Vec2 v) {
    put(v.x);
    put(v.y);
  };
  auto put3 = [&](Vec3 v) {
    put(v.x);
    put(v.y);
    put(v.z);
  };
  if (const RectTransform* r = s.rect) {
    put2(r->anchorMin);
    put2(r->anchorMax);
    put2(r->pivot);
    put2(r->sizeDelta);
  }
  i = 8;
  if (const UIGroup* g = s.group) {
    put(g->alpha);
    put(g->interactable ? 1.0f : 0.0f);
    put(g->blocksRaycasts ? 1.0f : 0.0f);
    put(g->ignoreParentGroups ? 1.0f : 0.0f);
  }
  i = 12;
  if (const Transform* t = s.transform) {
    put3(t->localPosition());
    const Quat q = t->localRotation();
    put(q.x);
    put(q.y);
    put(q.z);
    put(q.w);
    put3(t->localScale());
  }
  i = 22;
  if (const Canvas* c = s.canvas) {
    put(c->isWorldSpace() ? 1.0f : 0.0f);
    put(static_cast<float>(c->sortOrder));
    put2(c->referenceResolution);
    put(c->matchWidthOrHeight);
    put(c->fitWhole ? 1.0f : 0.0f);
  }
  return in;
}

namespace {

// Bit for bit, so a NaN matches itself. (The browser build's C++ library has no std::bit_cast.)
bool SameBits(const std::array<float, 28>& a, const std::array<float, 28>& b) {
  return std::memcmp(a.data(), b.data(), sizeof(float) * a.size()) == 0;
}

}  // namespace

bool UiLayoutCache::StillHolds(const World& world, Vec2 screen) const {
  // The shape count is compared before sources_ is touched, because a destroyed object would leave
  // its raw pointers dangling.
  if (!layouts_ || &world != world_ || screen.x != screen_.x || screen.y != screen_.y ||
      WorldControl::ShapeChanges(world) != shapeChanges_)
    return false;
  const std::vector<Canvas*>& canvases = world.Enabled<Canvas>();
  if (!std::equal(canvases.begin(), canvases.end(), canvases_.begin(), canvases_.end()))
    return false;
  for (std::size_t i = 0; i < sources_.size(); ++i)
    if (!SameBits(Read(sources_[i]), inputs_[i])) return false;
  return true;
}

void UiLayoutCache::Record(const World& world, Vec2 screen) {
  world_ = &world;
  screen_ = screen;
  shapeChanges_ = WorldControl::ShapeChanges(world);
  const std::vector<Canvas*>& canvases = world.Enabled<Canvas>();
  canvases_.assign(canvases.begin(), canvases.end());
  sources_.clear();
  for (const UiCanvasLayout& layout : *layouts_) {
    // The groups above the canvas fade it too.
    const SceneObject& root = layout.canvas->object();
    for (const SceneObject* p = root.parent(); p; p = p->parent())
      if (const UIGroup* g = p->GetComponent<UIGroup>())
        sources_.push_back({nullptr, nullptr, g, nullptr});
    // The canvas's own object: its rectangle sizes a world canvas; its transform places the
    // canvas in the scene, which the renderer reads each frame, not the layout.
    sources_.push_back(
        {nullptr, root.GetComponent<RectTransform>(), root.GetComponent<UIGroup>(), layout.canvas});
    // Node 0 is the canvas's own object, already recorded above without its transform.
    for (std::size_t n = 1; n < layout.nodes.size(); ++n) {
      const SceneObject& o = *layout.nodes[n].object;
      sources_.push_back(
          {&o.transform(), o.GetComponent<RectTransform>(), o.GetComponent<UIGroup>(), nullptr});
    }
  }
  inputs_.clear();
  inputs_.reserve(sources_.size());
  for (const Source& s : sources_) inputs_.push_back(Read(s));
}

std::shared_ptr<const UiLayoutCache::Layouts> UiLayoutCache::Get(const World& world, Vec2 screen) {
  if (StillHolds(world, screen)) return layouts_;
  // A new vector replaces the old one instead of refilling it, so a caller still holding the
  // earlier pointer sees its layout unchanged. Record must come after, since it walks layouts_.
  layouts_ = std::make_shared<const Layouts>(UiLayout::Build(world, screen));
  ++builds_;
  Record(world, screen);
  return layouts_;
}

}  // namespace hadal

// The UI layout kept from one frame to the next and built again only when something it was
// worked out from has changed. Game code moves and fades its UI by writing fields (a group's
// alpha, a rectangle's size, a transform's position) with nothing told, so the cache keeps a
// copy of every value each element's place and alpha came from and compares them before a
// frame is planned: a few floats an element instead of the trigonometry and allocations of a
// whole rebuild. What changes the trees themselves (an object shown or hidden, made, destroyed
// or moved to another parent, a component added) is counted by the world, and any such change
// rebuilds too.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/UiLayout.h"

namespace hadal {

class Transform;
class UIGroup;

class UiLayoutCache {
 public:
  using Layouts = std::vector<UiCanvasLayout>;

  // The layout of the world's canvases for a screen of this size, as UiLayout::Build gives it:
  // the kept one when nothing it depends on has changed since it was built.
  std::shared_ptr<const Layouts> Get(const World& world, Vec2 screenPixels);
  // How many times it has built the layout (the tests see a frame with no change build none).
  int builds() const { return builds_; }

 private:
  // Where one element's inputs are read from; a null pointer is a part it does not have (the
  // canvas's own object and the objects above it are not placed by their transforms).
  struct Source {
    const Transform* transform = nullptr;
    const RectTransform* rect = nullptr;
    const UIGroup* group = nullptr;
    const Canvas* canvas = nullptr;
  };
  // Every value the layout reads from one element, as plain floats so that a comparison of the
  // bytes is exact (a NaN compares equal to itself and does not force a rebuild every frame).
  using Inputs = std::array<float, 28>;
  static Inputs Read(const Source& s);

  bool StillHolds(const World& world, Vec2 screen) const;
  void Record(const World& world, Vec2 screen);

  std::shared_ptr<const Layouts> layouts_;
  const World* world_ = nullptr;
  Vec2 screen_;
  std::vector<const Canvas*> canvases_;  // the enabled canvases it was built from, in order
  std::vector<Source> sources_;
  std::vector<Inputs> inputs_;
  std::uint64_t shapeChanges_ = 0;
  int builds_ = 0;
};

}  // namespace hadal

// The UI service behind IUi, the same headless and in the window: it keeps the registered
// selectables and the selection, navigates between them by their places on screen, and turns
// the window's pointer and touch presses into presses, drags and clicks of the element under
// them.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Backends.h"
#include "engine/ui/UiLayout.h"

namespace hadal {

class UiService : public IUiBackend {
 public:
  void Register(Selectable& s) override;
  void Unregister(Selectable& s) override;
  std::vector<Selectable*> selectables() const override;

  Selectable* selected() const override { return selected_.get(); }
  void SetSelected(Selectable* s) override;

  void Move(MoveDirection direction) override;
  Selectable* FindNext(const Selectable& from, MoveDirection direction) const override;
  void Submit() override;
  void Cancel() override { ++cancels_; }
  int cancelCount() const override { return cancels_; }

  void PointerDown(World& world, int id, Vec2 screen) override;
  void PointerMove(World& world, int id, Vec2 screen) override;
  void PointerUp(World& world, int id, Vec2 screen) override;
  bool IsPointerOverUi(World& world, Vec2 screen) const override;

 private:
  struct Hit {
    Selectable* selectable = nullptr;  // the interactable handler under the pointer, if any
    const UiNode* node = nullptr;      // the node of that handler
    bool blocked = false;              // something that catches the pointer lies there
    Vec2 local{};                      // the pointer in the handler's rectangle, 0..1
  };
  struct Pointer {
    Ref<Selectable> pressed;
  };
  Hit HitTest(const std::vector<UiCanvasLayout>& layouts, Vec2 screen) const;
  static Vec2 LocalIn(const UiCanvasLayout& layout, const UiNode& node, Vec2 screen);

  std::vector<Ref<Selectable>> registered_;
  Ref<Selectable> selected_;
  Ref<Selectable> hovered_;
  std::map<int, Pointer> pointers_;
  int cancels_ = 0;
};

}  // namespace hadal

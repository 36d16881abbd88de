// The UI service: the selection, keyboard and controller navigation, and pointer and touch
// presses on screen-space canvases. The same service runs headless and in the window; the
// window feeds it pointer events, an event system or input module feeds it moves and submits.
#pragma once

#include <vector>

#include "platform/Math.h"
#include "platform/ui/Selectable.h"

namespace hadal {

class World;

class IUi {
 public:
  virtual ~IUi() = default;

  // The selectables enabled on active objects (they join the service themselves).
  virtual std::vector<Selectable*> selectables() const = 0;

  virtual Selectable* selected() const = 0;
  // nullptr clears the selection. The old one hears OnDeselect, the new one OnSelect.
  virtual void SetSelected(Selectable* s) = 0;

  // Moves the selection, or lets the selected element use the move (a slider's step).
  virtual void Move(MoveDirection direction) = 0;
  // The nearest interactable selectable from `from` in that direction, or nullptr.
  virtual Selectable* FindNext(const Selectable& from, MoveDirection direction) const = 0;
  virtual void Submit() = 0;
  virtual void Cancel() = 0;

  // Whether a screen-space element that catches the pointer lies under this point (screen
  // pixels from the bottom-left corner).
  virtual bool IsPointerOverUi(World& world, Vec2 screen) const = 0;
};

}  // namespace hadal

// A UI element that can hold the selection (keyboard and controller focus) and take pointer
// presses: the base of Button and Slider. Navigation (the UI input module's MoveDirection)
// moves the selection to the nearest interactable selectable in the pressed direction, or along
// explicit links.
//
// It tints its target graphic (the Image on its object unless another is named) by its state,
// on top of the image's own colour, which stays what game code set.
#pragma once

#include <string>

#include "platform/SceneObject.h"
#include "platform/input/UIInputModule.h"
#include "platform/ui/Image.h"

namespace hadal {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// Components on a selectable's object that want to hear when it gains or loses the selection.
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
};

class Selectable : public Component {
  HADAL_COMPONENT(Selectable)
 public:
  bool interactable = true;
  // "automatic", "horizontal", "vertical", "explicit" or "none".
  std::string navigation = "automatic";
  Ref<Selectable> selectOnUp;
  Ref<Selectable> selectOnDown;
  Ref<Selectable> selectOnLeft;
  Ref<Selectable> selectOnRight;
  Ref<Image> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.9f, 0.9f, 0.9f, 1};
  Color pressedColor{0.7f, 0.7f, 0.7f, 1};
  Color selectedColor{0.9f, 0.9f, 0.9f, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};

  // Its own flag and every enclosing UI group's.
  bool IsInteractable() const;
  bool isSelected() const;
  // Makes it the selection (the previous one hears OnDeselect first).
  void Select();
  SelectionState state() const;
  Color tint() const;
  Image* graphic() const;

  // Called by the UI. OnMove returns true when the element used the move itself (a slider
  // changing its value) rather than passing the selection on.
  virtual bool OnMove(MoveDirection direction) {
    (void)direction;
    return false;
  }
  virtual void OnSubmit() {}
  // `local` is the pointer inside the element's rectangle, 0..1 on each axis.
  virtual void OnPointerDown(Vec2 local) { (void)local; }
  virtual void OnPointerDrag(Vec2 local) { (void)local; }
  // `inside`: released over the element (a click).
  virtual void OnPointerUp(bool inside) { (void)inside; }

  void OnEnable() override;
  void OnDisable() override;
  static void Declare(Declaration<Selectable>& d);

 private:
  // The UI service marks what the pointer is over and what it holds down.
  friend class UiService;
  void SetHovered(bool h) { hovered_ = h; }
  void SetPressed(bool p) { pressed_ = p; }

  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace hadal

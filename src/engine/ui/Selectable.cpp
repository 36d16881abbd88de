/*
 * Decides whether a UI element can be used, which visual state it is in and which colour that
 * state gives. The selection itself is held by the UI service, so isSelected and Select go through
 * it, while the hovered and pressed flags live on the element. Enabling and disabling the element
 * registers it with the UI backend and takes it out again.
 */
#include "platform/ui/Selectable.h"

#include <array>

#include "engine/core/WorldControl.h"
#include "platform/ui/UIGroup.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(Selectable);

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  // The search starts at the object itself and stops at the nearest group, whose own answer is
  // final here.
  for (const SceneObject* o = &object(); o; o = o->parent())
    if (const UIGroup* g = o->GetComponent<UIGroup>()) return g->EffectivelyInteractable();
  return true;
}

bool Selectable::isSelected() const {
  const IUi* ui = services().ui;
  // With no UI service, nothing counts as selected.
  return ui && ui->selected() == this;
}

void Selectable::Select() {
  if (IUi* ui = services().ui) ui->SetSelected(this);
}

SelectionState Selectable::state() const {
  // The order of these tests is the precedence: an element that is disabled while pressed shows as
  // disabled, and a pressed one that is also selected shows as pressed.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pressed_) return SelectionState::Pressed;
  if (isSelected()) return SelectionState::Selected;
  // The pointer's element shows only while nothing else holds the selection: two lit elements
  // would leave Enter's target a guess.
  const IUi* ui = services().ui;
  // An element that is itself selected has already returned above, so this asks about the others.
  // With no UI service, hovering is enough.
  if (hovered_ && !(ui && ui->selected())) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Color Selectable::tint() const {
  // There is no default case, so a compiler can warn when a new state is left out. Normal leaves
  // the switch for the return below it.
  switch (state()) {
    case SelectionState::Disabled:
      return disabledColor;
    case SelectionState::Pressed:
      return pressedColor;
    case SelectionState::Selected:
      return selectedColor;
    case SelectionState::Highlighted:
      return highlightedColor;
    case SelectionState::Normal:
      break;
  }
  return normalColor;
}

Image* Selectable::graphic() const {
  // With no target set, the Image on the element's own object is used, which may be null too.
  if (Image* g = targetGraphic.get()) return g;
  return object().GetComponent<Image>();
}

void Selectable::OnEnable() {
  if (IUiBackend* ui = WorldControl(world()).backends().ui) ui->Register(*this);
}

void Selectable::OnDisable() {
  // The flags are cleared even with no UI backend; otherwise an element disabled in the middle of
  // a press would still show as pressed when enabled again.
  hovered_ = pressed_ = false;
  if (IUiBackend* ui = WorldControl(world()).backends().ui) ui->Unregister(*this);
}

void Selectable::Declare(Declaration<Selectable>& d) {
  static const std::array<const char*, 5> kModes{"automatic", "horizontal", "vertical", "explicit",
                                                 "none"};
  d.property<bool>(
       "enabled", [](const Selectable& s) { return s.enabled(); },
       [](Selectable& s, bool e) { s.setEnabled(e); })
      .field("interactable", &Selectable::interactable)
      .property<std::string>(
          "navigation", [](const Selectable& s) { return s.navigation; },
          [](Selectable& s, const std::string& m) {
            // The name must match exactly, case included. An unknown one throws before anything is
            // assigned, so the old mode stays.
            for (const char* k : kModes)
              if (m == k) {
                s.navigation = m;
                return;
              }
            throw FieldError("navigation is automatic, horizontal, vertical, explicit or none");
          })
      .field("selectOnUp", &Selectable::selectOnUp)
      .field("selectOnDown", &Selectable::selectOnDown)
      .field("selectOnLeft", &Selectable::selectOnLeft)
      .field("selectOnRight", &Selectable::selectOnRight)
      .field("targetGraphic", &Selectable::targetGraphic)
      .field("normalColor", &Selectable::normalColor)
      .field("highlightedColor", &Selectable::highlightedColor)
      .field("pressedColor", &Selectable::pressedColor)
      .field("selectedColor", &Selectable::selectedColor)
      .field("disabledColor", &Selectable::disabledColor)
      .property<bool>("selected", [](const Selectable& s) { return s.isSelected(); })
      .operation("Select", &Selectable::Select);
}

}  // namespace hadal

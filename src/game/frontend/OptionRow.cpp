/*
 * Turns button input into steps of one named option on the page, which holds the values; the row
 * itself keeps none.
 */
#include "game/frontend/OptionRow.h"

#include "game/frontend/OptionsPageScript.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(OptionRow);

void OptionRow::Declare(Declaration<OptionRow>& d) {
  d.base<Button>().field("Page", &OptionRow::Page).field("Option", &OptionRow::Option);
}

bool OptionRow::OnMove(MoveDirection direction) {
  if (direction != MoveDirection::Left && direction != MoveDirection::Right) return false;
  if (Page && IsInteractable()) Page->Step(Option, direction == MoveDirection::Left ? -1 : 1);
  // Left and right count as handled even without a page or while the row is not interactable.
  return true;
}

void OptionRow::OnSubmit() {
  Button::OnSubmit();
  if (Page && IsInteractable()) Page->Step(Option, 1);
}

void OptionRow::OnPointerUp(bool inside) {
  Button::OnPointerUp(inside);
  if (inside && Page && IsInteractable()) Page->Step(Option, 1);
}

}  // namespace hadal

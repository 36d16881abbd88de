// A row of the options page: a button whose click or tap steps its option forward, and whose
// left and right (keys, d-pad, stick) step it back and forward while it is selected, as a
// slider takes them, instead of moving the selection sideways.
#pragma once

#include <string>

#include "platform/ui/Button.h"

namespace hadal {

class OptionsPageScript;

class OptionRow : public Button {
  HADAL_COMPONENT(OptionRow)
 public:
  Ref<OptionsPageScript> Page;
  // The page's name for the option (OptionsPageScript::Step).
  std::string Option;

  bool OnMove(MoveDirection direction) override;
  void OnSubmit() override;
  void OnPointerUp(bool inside) override;

  static void Declare(Declaration<OptionRow>& d);
};

}  // namespace hadal

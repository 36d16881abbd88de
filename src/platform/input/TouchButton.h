// An on-screen button: held while a finger rests on it.
#pragma once

#include "platform/input/TouchControl.h"

namespace hadal {

class TouchButton : public TouchControl {
  HADAL_COMPONENT(TouchButton)
 public:
  static void Declare(Declaration<TouchButton>& d) { d.base<TouchControl>(); }
};

}  // namespace hadal

// The touch screen's exit and cancel buttons: they reach the interaction component on
// "PlayerCamera" through this, since a button can only call something on its own panel.
#pragma once

#include "platform/SceneObject.h"

namespace hadal {

class CarryDataForExiting : public Component {
  HADAL_COMPONENT(CarryDataForExiting)
 public:
  void ExitPressed();
  void CancelPressed();

  static void Declare(Declaration<CarryDataForExiting>& d) {
    d.operation("ExitPressed", &CarryDataForExiting::ExitPressed)
        .operation("CancelPressed", &CarryDataForExiting::CancelPressed);
  }
};

}  // namespace hadal

// A first-person view that can be pointed at a spot in the world: the console's `aim` command
// uses it to turn the player's view the way a player's hand on the mouse would, so that the
// view's centre ray (the one the interaction uses) meets the spot.
#pragma once

#include "platform/Math.h"

namespace hadal {

class IAimableView {
 public:
  virtual ~IAimableView() = default;
  // Turns the view so that its centre ray passes through the point, as near as the view's own
  // limits allow (a pitch limit may keep it from looking straight up or down).
  virtual void AimAt(Vec3 worldPoint) = 0;
  // The centre ray: where it starts and where it points (a unit vector).
  virtual Vec3 viewOrigin() const = 0;
  virtual Vec3 viewDirection() const = 0;
};

}  // namespace hadal

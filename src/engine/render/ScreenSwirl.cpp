/*
 * Declares the component's properties by name: enabled goes through its getter and setter, while
 * angle, radius and center bind directly to members.
 */
#include "platform/render/ScreenSwirl.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(ScreenSwirl);

void ScreenSwirl::Declare(Declaration<ScreenSwirl>& d) {
  d.property<bool>(
       "enabled", [](const ScreenSwirl& s) { return s.enabled(); },
       [](ScreenSwirl& s, bool e) { s.setEnabled(e); })
      .field("angle", &ScreenSwirl::angle)
      .field("radius", &ScreenSwirl::radius)
      .field("center", &ScreenSwirl::center);
}

}  // namespace hadal

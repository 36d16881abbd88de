/*
 * Registers the effect and declares its fields; "enabled" goes through its getter and setter,
 * while the others bind directly to members.
 */
#include "platform/render/VhsEffect.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(VhsEffect);

void VhsEffect::Declare(Declaration<VhsEffect>& d) {
  d.property<bool>(
       "enabled", [](const VhsEffect& v) { return v.enabled(); },
       [](VhsEffect& v, bool e) { v.setEnabled(e); })
      .field("noise", &VhsEffect::noise)
      .field("scanlines", &VhsEffect::scanlines)
      .field("bleed", &VhsEffect::bleed)
      .field("roll", &VhsEffect::roll);
}

}  // namespace hadal

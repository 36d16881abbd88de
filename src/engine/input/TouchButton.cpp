/*
 * Registers TouchButton as a component and adds nothing else.
 */
#include "platform/input/TouchButton.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(TouchButton);

}  // namespace hadal

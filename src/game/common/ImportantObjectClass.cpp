/*
 * Registers the component; its interactions do nothing unless a derived class overrides them.
 */
#include "game/common/ImportantObjectClass.h"

namespace hadal {
HADAL_REGISTER_COMPONENT(ImportantObjectClass);
}  // namespace hadal

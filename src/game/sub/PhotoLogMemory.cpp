/*
 * Registers PhotoLogMemory as a component; its behaviour is inline in the class.
 */
#include "game/sub/PhotoLogMemory.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(PhotoLogMemory);

}  // namespace hadal

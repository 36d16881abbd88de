#include "game/player/MyMouseLook.h"

namespace hadal {
HADAL_REGISTER_COMPONENT(MyMouseLook);
}  // namespace hadal

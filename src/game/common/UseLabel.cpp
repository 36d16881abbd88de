#include "game/common/UseLabel.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(UseLabel);

}  // namespace hadal

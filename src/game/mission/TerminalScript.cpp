#include "game/mission/TerminalScript.h"

namespace hadal {
HADAL_REGISTER_COMPONENT(TerminalScript);
}  // namespace hadal

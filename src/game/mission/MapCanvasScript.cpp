/*
 * Only registers the component type; no behaviour is attached to it.
 */
#include "game/mission/MapCanvasScript.h"

namespace hadal {
HADAL_REGISTER_COMPONENT(MapCanvasScript);
}  // namespace hadal

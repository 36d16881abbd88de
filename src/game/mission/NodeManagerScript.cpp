#include "game/mission/NodeManagerScript.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(NodeManagerScript);

bool NodeManagerScript::PictureTaken(Vec2 pos, float a) {
  (void)pos;
  (void)a;
  return false;
}

}  // namespace hadal

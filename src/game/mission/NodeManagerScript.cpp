#include "game/mission/NodeManagerScript.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(NodeManagerScript);

void NodeManagerScript::PictureTaken(Vec2 pos, float a) {
  (void)pos;
  (void)a;
}

}  // namespace hadal

#include "game/mission/MapCoorsTexScript.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(MapCoorsTexScript);

void MapCoorsTexScript::OnEndOfFrame() {
  if (cursorHitbox) transform().setPosition(cursorHitbox->transform().position() + _textOffset);
}

}  // namespace hadal

/*
 * At each end of frame this puts its object at the hitbox's position plus an offset, and hides the
 * backing while the text is empty.
 */
#include "game/mission/MapCoorsTexScript.h"

#include "platform/ui/TextElement.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(MapCoorsTexScript);

void MapCoorsTexScript::OnEndOfFrame() {
  if (cursorHitbox) transform().setPosition(cursorHitbox->transform().position() + _textOffset);
  if (Image* backing = Backing.get()) {
    const TextElement* text = object().GetComponent<TextElement>();
    backing->color.a = text && !text->text.empty() ? BackingAlpha : 0.0f;
  }
}

}  // namespace hadal

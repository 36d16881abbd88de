/*
 * Shows or hides the note's panel through its UI group, whose alpha is the only record of whether
 * it is open.
 */
#include "game/player/NoteScript.h"

#include "game/common/UiGroups.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(NoteScript);

void NoteScript::DoInteraction() {
  ToggleNote(true);
}

void NoteScript::ToggleNote(bool b) {
  UIGroup* g = Group.get();
  if (!g) return;
  if (b) {
    ShowGroup(*g);
    if (Sound) Sound->Play();
  } else {
    HideGroup(*g);
  }
}

bool NoteScript::NoteState() const {
  return Group && Group->alpha == 1;
}

}  // namespace hadal

// The readable note lying in the cabin. Using it opens its panel full-screen; "Use", "Esc",
// opening the map or the briefing (InteractScript) and walking (MyCharacterControllerScript)
// close it again.
#pragma once

#include "game/common/ImportantObjectClass.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/UIGroup.h"

namespace hadal {

class NoteScript : public ImportantObjectClass {
  HADAL_COMPONENT(NoteScript)
 public:
  Ref<UIGroup> Group;
  Ref<AudioSource> Sound;  // played when the note opens

  void DoInteraction() override;
  // true shows the panel and plays the sound; false hides it silently.
  void ToggleNote(bool b);
  // Open exactly when the panel's alpha is 1: a panel caught half-way in a fade counts as shut.
  bool NoteState() const;

  static void Declare(Declaration<NoteScript>& d) {
    d.base<ImportantObjectClass>()
        .field("Group", &NoteScript::Group)
        .field("Sound", &NoteScript::Sound)
        .operation("ToggleNote", &NoteScript::ToggleNote)
        .operation("NoteState", &NoteScript::NoteState);
  }
};

}  // namespace hadal

/*
 * Shows the notice if it has not been seen and marks it as seen in the options and the
 * preferences; otherwise hides it.
 */
#include "game/frontend/FlashNoticeScript.h"

#include "game/common/GameNames.h"
#include "game/common/PlayerOptions.h"
#include "game/common/UiGroups.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Services.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(FlashNoticeScript);

void FlashNoticeScript::OnFirstFrame() {
  if (!Group) return;
  if (OptionsInForce::current.flashNoticeSeen) {
    HideGroup(*Group);
    return;
  }
  Group->alpha = 1;  // shown, but it takes no input: any button still goes on
  // Marked on showing, not on dismissal, so quitting while it is up still counts as seen.
  OptionsInForce::current.flashNoticeSeen = true;
  if (IPreferenceStore* prefs = services().prefs) {
    prefs->SetString(StorageKey::FlashNotice, "1");
    SaveOptionKeys(*prefs, services().log, "flashing-light notice");
  }
}

}  // namespace hadal

/*
 * Puts the static state of the mount, the save/load manager, the front end and the options back by
 * plain assignment, touching no scene object.
 */
#include "game/core/GameClassFields.h"

#include "game/common/PlayerOptions.h"
#include "game/core/AndroidMounter.h"
#include "game/core/SaveLoadManagerScript.h"
#include "game/frontend/FadeMasterVolume.h"
#include "game/frontend/LoadingScreenText.h"
#include "game/frontend/MenuControllerScript.h"

namespace hadal {

// Every class-wide field of the game belongs here, with the value it has at program start.
void ResetGameClassFields() {
  // Mount returns `me` whenever it is set, so a leftover would keep the next game from making its
  // own mount.
  AndroidMounter::me = nullptr;
  AndroidMounter::fileReadOut.clear();
  AndroidMounter::cachedProgress.clear();
  AndroidMounter::cachedSettings.clear();
  AndroidMounter::progressNotice.clear();
  SaveLoadManagerScript::waitingForLoad = false;
  FadeMasterVolume::_initialMasterVolume = 1;
  FadeMasterVolume::restoreOwed = false;
  LoadingScreenText::OnLoadingScreenEnabled = Event();
  LoadingScreenText::OnLoadingScreenDisabled = Event();
  LoadingScreenText::shownScreens = 0;
  MenuControllerScript::OnSettingsEnabled = Event();
  MenuControllerScript::OnSettingsDisabled = Event();
  MenuControllerScript::alreadyChangedVol = false;
  OptionsInForce::current = PlayerOptions{};
  // HeadphonesOption subscribes here with its own `this`, so a leftover handler could call a
  // component already gone.
  OptionsInForce::OnChanged = Event();
}

}  // namespace hadal

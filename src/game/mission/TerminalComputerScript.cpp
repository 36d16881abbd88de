/*
 * Using the computer only wipes the terminal's text and sets its CanType flag; TerminalScript
 * notices the change in its own OnFrame, shows the panel and frees the pointer.
 */
#include "game/mission/TerminalComputerScript.h"

#include "game/common/FindByName.h"
#include "game/common/GameNames.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(TerminalComputerScript);

void TerminalComputerScript::Declare(Declaration<TerminalComputerScript>& d) {
  d.base<ImportantObjectClass>().field("TScript", &TerminalComputerScript::TScript);
}

void TerminalComputerScript::OnFirstFrame() {
  TScript = FindComponentIncludingInactive<TerminalScript>(world(), ObjectName::TerminalCanvas);
}

void TerminalComputerScript::DoInteraction() {
  // With no terminal found, a use does nothing.
  if (!TScript || TScript->CanType) return;
  TScript->ClearText();
  TScript->ClearConsole();
  TScript->CanType = true;
}

}  // namespace hadal

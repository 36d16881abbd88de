// The terminal computer on the cabin's desk: using it opens the database terminal with a
// fresh header and an empty query line. Using it again while the terminal is open changes
// nothing, so what has been read stays on the screen.
#pragma once

#include "game/common/ImportantObjectClass.h"
#include "game/mission/TerminalScript.h"

namespace hadal {

class TerminalComputerScript : public ImportantObjectClass {
  HADAL_COMPONENT(TerminalComputerScript)
 public:
  Ref<TerminalScript> TScript;

  void DoInteraction() override;
  void OnFirstFrame() override;

  static void Declare(Declaration<TerminalComputerScript>& d);
};

}  // namespace hadal

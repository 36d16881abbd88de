// The database terminal's panel on "TerminalCanvas". For now only its open flag: the
// interaction component closes the panel by clearing CanType, and walking stops while it is
// set. The queries, the panel's own show/hide and the typing come with the terminal itself.
#pragma once

#include "platform/SceneObject.h"

namespace hadal {

class TerminalScript : public Component {
  HADAL_COMPONENT(TerminalScript)
 public:
  bool CanType = false;  // the terminal panel is open

  static void Declare(Declaration<TerminalScript>& d) {
    d.field("CanType", &TerminalScript::CanType);
  }
};

}  // namespace hadal

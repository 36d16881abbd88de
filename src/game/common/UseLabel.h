// What "Use" does to a usable object, in the player's words ("Hold Use: forward"). It sits on
// the usable object beside its ImportantObjectClass; the crosshair's prompt shows it the first
// times the player aims at the object. `Seen` counts those times for this run. `PromptHolding`
// is what "Use" does there while the extinguisher is in hand, when that differs.
#pragma once

#include <string>

#include "platform/SceneObject.h"

namespace hadal {

class UseLabel : public Component {
  HADAL_COMPONENT(UseLabel)
 public:
  std::string Prompt;
  std::string PromptHolding;
  int Seen = 0;

  static void Declare(Declaration<UseLabel>& d) {
    d.field("Prompt", &UseLabel::Prompt)
        .field("PromptHolding", &UseLabel::PromptHolding)
        .field("Seen", &UseLabel::Seen);
  }
};

}  // namespace hadal

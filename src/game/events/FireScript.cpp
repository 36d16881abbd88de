#include "game/events/FireScript.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(FireScript);

void FireScript::Extinguish() {
  MyIntensity -= STUB_SPRAY_STEP;
  if (MyIntensity < 0) MyIntensity = 0;
}

}  // namespace hadal

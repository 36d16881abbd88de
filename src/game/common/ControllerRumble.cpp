/*
 * Scales a shake's strength, but not its length, by the rumble option before passing it to the
 * player.
 */
#include "game/common/ControllerRumble.h"

#include "game/common/PlayerOptions.h"
#include "platform/Input.h"

namespace hadal {

void ControllerRumble::Play(IInputPlayer* player, Shake shake) {
  const float scale = OptionsInForce::current.rumble;
  if (!player || scale <= 0) return;
  player->Rumble(shake.strength * scale, shake.seconds);
}

}  // namespace hadal

// How much of a flashing or shaking effect a player who asked for comfort still gets. The
// effects stay (the light still wavers, the view still swirls and jolts, so the cue is not
// lost), at a fraction of their strength.
#pragma once

#include "game/common/PlayerOptions.h"

namespace hadal {

// The emergency light's flicker: the share of its intensity range it still moves through.
inline constexpr float kComfortFlickerShare = 0.15f;
// The screen swirl's angle.
inline constexpr float kComfortSwirlShare = 0.2f;
// The view's shake.
inline constexpr float kComfortShakeShare = 0.25f;

// `share` while the comfort option is in force, otherwise all of it.
inline float ComfortShare(float share) {
  return OptionsInForce::current.comfort ? share : 1.0f;
}

}  // namespace hadal

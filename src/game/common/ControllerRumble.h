// The controller's shake at the blows a player should feel as well as hear: a hull strike, the
// breach and each knock on the port wall. Every shake is scaled by the player's rumble option,
// read at the moment of the blow, so a change on the options page holds from the next blow on;
// at 0 the controller is not asked at all.
#pragma once

namespace hadal {

class IInputPlayer;

class ControllerRumble {
 public:
  struct Shake {
    float strength;  // 0..1 at full rumble
    float seconds;
  };
  // The hull hitting rock, or the creature hitting the hull: as hard as the pad goes.
  static constexpr Shake kHullStrike{1.0f, 0.6f};
  // The creature breaking in: the longest shake, under the view's own.
  static constexpr Shake kBreach{1.0f, 1.5f};
  // A knock: a short tap, enough to be felt through the hands without drowning the sound that
  // says where it is from.
  static constexpr Shake kKnock{0.6f, 0.2f};

  // Shakes the controllers `player` holds (nothing without a player).
  static void Play(IInputPlayer* player, Shake shake);
};

}  // namespace hadal

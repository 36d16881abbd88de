/*
 * Turns one player's axes and buttons into a per-frame navigation result: at most one move, plus
 * submit and cancel. The work is done on demand, when the result is first asked for in a frame.
 * The stick is reduced to a single direction, and a timer then decides whether holding it counts
 * as a move this frame.
 */
#include "platform/input/UIInputModule.h"

#include <cmath>

#include "engine/core/ObjectDiagnostics.h"
#include "platform/Services.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(UIInputModule);

void UIInputModule::Declare(Declaration<UIInputModule>& d) {
  d.field("playerId", &UIInputModule::playerId)
      .field("horizontalAxis", &UIInputModule::horizontalAxis)
      .field("verticalAxis", &UIInputModule::verticalAxis)
      .field("submitButton", &UIInputModule::submitButton)
      .field("cancelButton", &UIInputModule::cancelButton)
      .field("inputActionsPerSecond", &UIInputModule::inputActionsPerSecond)
      .field("repeatDelay", &UIInputModule::repeatDelay)
      .field("moveThreshold", &UIInputModule::moveThreshold)
      .property<int>("moveCount",
                     [](const UIInputModule& m) { return ObjectDiagnostics::MoveCount(m); });
}

// Later calls in the same frame return the stored result, so several readers see the same move and
// the repeat timer advances only once.
const UINavigation& UIInputModule::Navigation() {
  const int frame = world().time().frameCount();
  if (frame != frame_) {
    frame_ = frame;
    Update();
  }
  return current_;
}

MoveDirection UIInputModule::ReadDirection(const IInputPlayer& player) const {
  const float x = player.GetAxis(horizontalAxis);
  const float y = player.GetAxis(verticalAxis);
  if (std::fabs(x) < moveThreshold && std::fabs(y) < moveThreshold) return MoveDirection::None;
  // On an exact diagonal the horizontal axis wins: x = 0.7, y = 0.7 gives Right.
  if (std::fabs(x) >= std::fabs(y)) return x > 0 ? MoveDirection::Right : MoveDirection::Left;
  return y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

bool UIInputModule::TimeForMove(MoveDirection direction, float dt) {
  if (direction != held_) {  // from rest, or turned: move at once
    held_ = direction;
    movesInHold_ = 0;
    sinceMove_ = 0;
    return direction != MoveDirection::None;
  }
  if (direction == MoveDirection::None) return false;
  sinceMove_ += dt;
  const float rate = inputActionsPerSecond > 0 ? inputActionsPerSecond : 1;
  // The caller raises movesInHold_ after each move, so 1 means only the initial move has happened.
  // With repeatDelay 0.5 and a rate of 10, moves come at 0, 0.5, 0.6 and 0.7 seconds.
  const float wait = movesInHold_ == 1 && repeatDelay > 0 ? repeatDelay : 1 / rate;
  // A hair of slack so that frame times that add up to the wait in exact arithmetic count.
  if (sinceMove_ + 1e-5f < wait) return false;
  // Keeping the remainder instead of zeroing it stops uneven frame times from slowing the repeat
  // rate.
  sinceMove_ -= wait;
  return true;
}

void UIInputModule::Update() {
  // Cleared first, so without an input service the result is empty rather than last frame's.
  current_ = {};
  IInput* input = services().input;
  if (!input) return;
  const IInputPlayer& player = input->GetPlayer(playerId);
  const MoveDirection direction = ReadDirection(player);
  if (TimeForMove(direction, world().time().unscaledDeltaTime())) {
    current_.move = direction;
    ++movesInHold_;
    ++moveCount_;
  }
  current_.submit = player.GetButtonDown(submitButton);
  current_.cancel = player.GetButtonDown(cancelButton);
}

}  // namespace hadal

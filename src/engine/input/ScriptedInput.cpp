/*
 * Turns button and axis states set by script into the input a player reads. ScriptSetButton and
 * ScriptSetAxis change only the shared pending state; Poll then hands it to player 0, whose Update
 * works out the edges. A press undone before the next Poll therefore leaves no trace. The hot-plug
 * events bypass Poll and reach their handlers at once.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace hadal {

bool ScriptedInputPlayer::GetButtonDown(std::string_view a) const { return down_.count(a) != 0; }
bool ScriptedInputPlayer::GetButton(std::string_view a) const { return held_.count(a) != 0; }
bool ScriptedInputPlayer::GetButtonUp(std::string_view a) const { return up_.count(a) != 0; }

float ScriptedInputPlayer::GetAxis(std::string_view a) const {
  auto it = axes_.find(a);
  return it == axes_.end() ? 0.0f : it->second;
}

void ScriptedInputPlayer::SetCategoryEnabled(int category, bool enabled) {
  if (enabled) {
    categories_.insert(category);
  } else {
    categories_.erase(category);
  }
}

void ScriptedInputPlayer::AddController(ControllerType type, int id, bool) {
  if (!HasController(type, id)) controllers_.emplace_back(type, id);
}

void ScriptedInputPlayer::RemoveController(ControllerType type, int id) {
  std::erase(controllers_, std::make_pair(type, id));
}

bool ScriptedInputPlayer::HasController(ControllerType type, int id) const {
  return std::find(controllers_.begin(), controllers_.end(), std::make_pair(type, id)) !=
         controllers_.end();
}

// Edges are the difference between the old and new held sets: with A held before and A and B held
// now, B is down, A is neither down nor up. held_ must be replaced last, or both differences come
// out empty.
void ScriptedInputPlayer::Update(const std::set<std::string>& held,
                                 const std::map<std::string, float>& axes) {
  down_.clear();
  up_.clear();
  for (const auto& a : held)
    if (!held_.count(a)) down_.insert(a);
  for (const auto& a : held_)
    if (!held.count(a)) up_.insert(a);
  held_ = {held.begin(), held.end()};
  axes_ = {axes.begin(), axes.end()};
}

// Makes the player on first request; map nodes stay put, so the reference outlives later
// additions.
IInputPlayer& ScriptedInput::GetPlayer(int id) { return players_[id]; }

void ScriptedInput::Poll() { players_[0].Update(held_, axes_); }

int ScriptedInput::SubscribeControllerConnected(ControllerHandler handler) {
  // Both maps draw on one counter, so a number names one subscription and Unsubscribe can try
  // both.
  connected_[nextSubscription_] = std::move(handler);
  return nextSubscription_++;
}

int ScriptedInput::SubscribeControllerDisconnected(ControllerHandler handler) {
  disconnected_[nextSubscription_] = std::move(handler);
  return nextSubscription_++;
}

void ScriptedInput::Unsubscribe(int subscription) {
  connected_.erase(subscription);
  disconnected_.erase(subscription);
}

void ScriptedInput::ScriptSetButton(std::string_view action, bool down) {
  if (down) {
    held_.insert(std::string(action));
  } else {
    held_.erase(std::string(action));
  }
}

void ScriptedInput::ScriptSetAxis(std::string_view action, float value) {
  axes_[std::string(action)] = value;
}

void ScriptedInput::RaiseConnected(const ControllerEvent& e) {
  // Iterates over a copy, so a handler may subscribe or unsubscribe while the event runs; such
  // changes count from the next event.
  const auto handlers = connected_;
  for (const auto& [id, h] : handlers) h(e);
}

void ScriptedInput::RaiseDisconnected(const ControllerEvent& e) {
  const auto handlers = disconnected_;
  for (const auto& [id, h] : handlers) h(e);
}

}  // namespace hadal

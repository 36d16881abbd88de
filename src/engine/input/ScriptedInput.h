// Input driven by the console alone: actions held and axes set by script. Edges (pressed and
// released this frame) are worked out at Poll, once a frame, as for a real device.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Input.h"

namespace hadal {

class ScriptedInputPlayer : public IInputPlayer {
 public:
  bool GetButtonDown(std::string_view action) const override;
  bool GetButton(std::string_view action) const override;
  bool GetButtonUp(std::string_view action) const override;
  float GetAxis(std::string_view action) const override;
  bool GetAnyButtonDown() const override { return !down_.empty(); }

  void SetCategoryEnabled(int category, bool enabled) override;
  bool IsCategoryEnabled(int category) const override { return categories_.count(category) != 0; }

  void AddController(ControllerType type, int id, bool removeFromOtherPlayers) override;
  void RemoveController(ControllerType type, int id) override;
  bool HasController(ControllerType type, int id) const override;

  // Engine side.
  void Update(const std::set<std::string>& held, const std::map<std::string, float>& axes);

 private:
  std::set<std::string, std::less<>> held_, down_, up_;
  std::map<std::string, float, std::less<>> axes_;
  std::set<int> categories_{MapCategory::Gameplay, MapCategory::Menu, MapCategory::Intro};
  std::vector<std::pair<ControllerType, int>> controllers_;
};

class ScriptedInput : public IInput {
 public:
  IInputPlayer& GetPlayer(int id) override;
  void Poll() override;
  int SubscribeControllerConnected(ControllerHandler handler) override;
  int SubscribeControllerDisconnected(ControllerHandler handler) override;
  void Unsubscribe(int subscription) override;
  void ScriptSetButton(std::string_view action, bool down) override;
  void ScriptSetAxis(std::string_view action, float value) override;

  // Raises the hot-plug events as a device would.
  void RaiseConnected(const ControllerEvent& e);
  void RaiseDisconnected(const ControllerEvent& e);

 private:
  std::map<int, ScriptedInputPlayer> players_;
  std::set<std::string> held_;
  std::map<std::string, float> axes_;
  std::map<int, ControllerHandler> connected_, disconnected_;
  int nextSubscription_ = 1;
};

}  // namespace hadal

#include "game/core/PersistScript.h"

#include <cmath>

#include "game/common/GameNames.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(PersistScript);

// The subscriptions last the whole run; they are only dropped when the object itself goes (at
// the end of the run, or of a test), so the input service never calls a dead handler. The
// input service outlives every component, so the one subscribed to is still there.
PersistScript::~PersistScript() {
  if (input_) {
    input_->Unsubscribe(connectSub_);
    input_->Unsubscribe(disconnectSub_);
  }
}

void PersistScript::OnCreate() {
  world().DontDestroyOnLoad(object());
  input_ = services().input;
  if (!input_) return;
  connectSub_ = input_->SubscribeControllerConnected(
      [this](const ControllerEvent& e) { OnControllerConnect(e); });
  disconnectSub_ = input_->SubscribeControllerDisconnected(
      [this](const ControllerEvent& e) { OnControllerDisconnect(e); });
  _player = &input_->GetPlayer(0);
}

void PersistScript::OnControllerConnect(const ControllerEvent& args) {
  if (!_player) return;
  _player->AddController(args.controllerType, args.controllerId, true);
  if (world().activeSceneName() == SceneName::Menu) {
    _player->SetCategoryEnabled(MapCategory::Gameplay, false);
    _player->SetCategoryEnabled(MapCategory::Menu, true);
  }
}

void PersistScript::OnControllerDisconnect(const ControllerEvent& args) {
  if (_player) _player->RemoveController(args.controllerType, args.controllerId);
}

float PersistScript::TranslateVolume(float v) {
  v = Clamp(v, 0.001f, 1.0f);
  return 20.0f * std::log(v);
}

}  // namespace hadal

/*
 * Turns slider moves made with the navigation axis into whole steps. The menu's two static events
 * gate this: one records the current value and arms the correction, the other disarms it. While
 * armed, each change is compared with the recorded value to find its direction, and the result is
 * recorded for the next.
 */
#include "game/frontend/SliderSensitivity.h"

#include "game/common/GameNames.h"
#include "game/frontend/MenuControllerScript.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(SliderSensitivity);

void SliderSensitivity::OnCreate() {
  if (IInput* input = services().input) _player = &input->GetPlayer(0);
  _slider = object().GetComponent<Slider>();
}

void SliderSensitivity::OnFirstFrame() {
  _inputModule = world().FindActiveObjectOfType<UIInputModule>();
}

UIInputModule* SliderSensitivity::InputModule() {
  // Tries again when the first frame found no active module.
  if (!_inputModule) _inputModule = world().FindActiveObjectOfType<UIInputModule>();
  return _inputModule.get();
}

void SliderSensitivity::OnEnable() {
  // Zero means not registered, so a repeated enable does not add a second listener.
  if (_slider && listener_ == 0)
    listener_ = _slider->AddListener([this](float) { OnSliderValueChanged(); });
  if (enabledSub_ == 0)
    enabledSub_ =
        MenuControllerScript::OnSettingsEnabled.Subscribe([this] { GetSliderInitialValue(); });
  if (disabledSub_ == 0)
    disabledSub_ =
        MenuControllerScript::OnSettingsDisabled.Subscribe([this] { PreventFromInitialLoading(); });
}

void SliderSensitivity::OnDisable() {
  if (_slider && listener_ != 0) _slider->RemoveListener(listener_);
  listener_ = 0;
  MenuControllerScript::OnSettingsEnabled.Unsubscribe(enabledSub_);
  MenuControllerScript::OnSettingsDisabled.Unsubscribe(disabledSub_);
  enabledSub_ = disabledSub_ = 0;
}

void SliderSensitivity::OnSelect() {
  if (UIInputModule* m = InputModule()) m->inputActionsPerSecond = inputActionsPerSecond;
}

void SliderSensitivity::OnDeselect() {
  if (UIInputModule* m = InputModule()) m->inputActionsPerSecond = INITIAL_INPUT_ACTIONS_PER_SECOND;
}

void SliderSensitivity::GetSliderInitialValue() {
  if (_slider) _previousSliderValue = _slider->value();
  _isValueSetInitialy = true;
}

void SliderSensitivity::PreventFromInitialLoading() {
  _isValueSetInitialy = false;
}

void SliderSensitivity::OnSliderValueChanged() {
  if (!_isValueSetInitialy || !_slider) return;
  const float axis = _player ? _player->GetAxis(ActionName::UIHorizontal) : 0.0f;
  // With the axis at rest the new value stands. Otherwise, from 5 with a step of 1, a nudge to 5.1
  // becomes 6 and one to 4.9 becomes 4.
  if (axis != 0) {
    const bool down = _slider->value() < _previousSliderValue;
    _slider->SetValue(_previousSliderValue +
                      (down ? -sliderStepChangeAmount : sliderStepChangeAmount));
  }
  // Read back from the slider, and done last because the direction test above needs the old value.
  _previousSliderValue = _slider->value();
}

}  // namespace hadal

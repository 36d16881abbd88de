// The look-sensitivity slider's stepping: a controller or keyboard moves it by exactly
// sliderStepChangeAmount per navigation repeat, at inputActionsPerSecond repeats while it has
// focus, whatever small step the slider itself would take; a pointer or touch drag stays free.
// It works only while the settings page is open, so the value the menu loads into the slider
// before the page opens is left alone.
#pragma once

#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/input/UIInputModule.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"

namespace hadal {

class SliderSensitivity : public Component, public ISelectHandler {
  HADAL_COMPONENT(SliderSensitivity)
 public:
  float inputActionsPerSecond = 5;
  float sliderStepChangeAmount = 1;

  static constexpr float INITIAL_INPUT_ACTIONS_PER_SECOND = 5.0f;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnSelect() override;
  void OnDeselect() override;

  void GetSliderInitialValue();
  void PreventFromInitialLoading();
  // The step correction, run on every change of the slider's value.
  void OnSliderValueChanged();

  float previousSliderValue() const { return _previousSliderValue; }
  bool isValueSetInitialy() const { return _isValueSetInitialy; }

  static void Declare(Declaration<SliderSensitivity>& d) {
    d.field("inputActionsPerSecond", &SliderSensitivity::inputActionsPerSecond)
        .field("sliderStepChangeAmount", &SliderSensitivity::sliderStepChangeAmount)
        .field("_previousSliderValue", &SliderSensitivity::_previousSliderValue)
        .field("_isValueSetInitialy", &SliderSensitivity::_isValueSetInitialy);
  }

 private:
  UIInputModule* InputModule();

  Ref<UIInputModule> _inputModule;
  IInputPlayer* _player = nullptr;
  Ref<Slider> _slider;
  float _previousSliderValue = 0;
  bool _isValueSetInitialy = false;
  int listener_ = 0;
  int enabledSub_ = 0;
  int disabledSub_ = 0;
};

}  // namespace hadal

// The brightness screen: a dark picture with a mark that should be barely visible, and a slider
// that moves the final picture's gamma (the whole screen, shown live) until it is. Confirm
// stores the gamma under its own preference key and puts it in force; it is never asked again.
//
// It comes twice: in the boot scene, where on the first start (no brightness chosen yet) it
// shows before the menu and opens the menu once confirmed (`OpensMenu`), and on the menu, where
// the options page opens it and gets the player back when it closes; there its back keys leave
// the brightness as it was.
#pragma once

#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UIGroup.h"

namespace hadal {

class OptionsPageScript;

class BrightnessCalibrationScript : public Component {
  HADAL_COMPONENT(BrightnessCalibrationScript)
 public:
  Ref<UIGroup> Group;
  Ref<Slider> GammaSlider;
  Ref<TextElement> GammaText;
  Ref<Button> ConfirmButton;
  // Only the menu's screen has a way back: the first start's must be confirmed.
  Ref<SceneObject> BackButton;
  // The first start's screen: shows by itself while no brightness is chosen and opens the menu
  // once one is.
  bool OpensMenu = false;

  void OnCreate() override;
  void OnFirstFrame() override;
  // The back keys close the screen when it was opened from the options page.
  void OnFrame() override;

  // Shows the screen at the brightness in force; `page`, when given, gets the player back.
  void Show(OptionsPageScript* page = nullptr);
  // The slider moved (it tells the screen itself): the whole screen shows the new gamma at once.
  void GammaChange();
  void Confirm();
  void Back();
  bool isOpen() const;

  static void Declare(Declaration<BrightnessCalibrationScript>& d);

 private:
  void Close();
  IInputPlayer* _player = nullptr;
  Ref<OptionsPageScript> page_;
};

}  // namespace hadal

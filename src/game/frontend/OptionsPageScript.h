// The options page, reached from the settings page's "OPTIONS" button: one row for each of the
// player's options beyond the settings and display lines (brightness, comfort, caption size and
// backing, rumble, headphones, navigation assist). Each row shows its value as text; left and
// right, or a click or tap, step it. The brightness row opens the brightness screen instead.
//
// Apply stores every option's key, saves the store, puts the page's options in force and tells
// whatever acts on them (OptionsInForce::OnChanged); back, by its button or by the settings
// page's back keys, leaves everything as it was. Either way the player is back on the settings
// page with the "OPTIONS" button selected.
#pragma once

#include <string>

#include "game/common/PlayerOptions.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UIGroup.h"

namespace hadal {

class BrightnessCalibrationScript;

class OptionsPageScript : public Component {
  HADAL_COMPONENT(OptionsPageScript)
 public:
  Ref<UIGroup> Group;
  Ref<UIGroup> SettingsCanvas;
  Ref<Button> OptionsButton;
  Ref<Selectable> FirstRow;
  Ref<Selectable> BrightnessRow;
  Ref<BrightnessCalibrationScript> Calibration;
  Ref<TextElement> BrightnessText;
  Ref<TextElement> ComfortText;
  Ref<TextElement> CaptionSizeText;
  Ref<TextElement> CaptionBackingText;
  Ref<TextElement> RumbleText;
  Ref<TextElement> HeadphonesText;
  Ref<TextElement> NavAssistText;
  Ref<AudioSource> ClickSound;

  // The rumble strengths the page steps through, off first.
  static constexpr float RUMBLE_STEPS[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
  static std::string RumbleToText(float strength);
  static std::string FlagToText(bool on) { return on ? "on" : "off"; }

  void OnCreate() override;
  void OnFrame() override;

  void Open();
  void Apply();
  void Back();
  // One step of the named row (`direction` +1 or -1): "comfort", "captionsize",
  // "captionbacking", "rumble", "headphones", "navassist"; "brightness" opens its screen.
  void Step(const std::string& row, int direction);
  void OpenBrightness();
  // The brightness screen closed: the page shows again, a frame later, with the brightness in
  // force.
  void CalibrationClosed();

  // What the page shows now: what Apply would put in force.
  const PlayerOptions& shown() const { return shown_; }
  bool isOpen() const;

  static void Declare(Declaration<OptionsPageScript>& d);

 private:
  void ShowValues();
  Routine BackToSettings();
  Routine BackFromCalibration();
  IInputPlayer* _player = nullptr;
  PlayerOptions shown_;
  bool leaving_ = false;
};

}  // namespace hadal

#include "game/frontend/OptionsPageScript.h"

#include <cmath>

#include "game/common/GameNames.h"
#include "game/common/NumberFormat.h"
#include "game/common/UiGroups.h"
#include "game/frontend/BrightnessCalibrationScript.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Services.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(OptionsPageScript);

namespace {

// The next of `steps` after `now` in `direction`, round the end; a value between two steps
// (a strength stored by hand) goes to the nearer one first.
template <std::size_t N>
float StepThrough(const float (&steps)[N], float now, int direction) {
  std::size_t at = 0;
  for (std::size_t i = 1; i < N; ++i)
    if (std::abs(steps[i] - now) < std::abs(steps[at] - now)) at = i;
  if (std::abs(steps[at] - now) > 0.001f) return steps[at];
  return steps[(at + (direction < 0 ? N - 1 : 1)) % N];
}

// The next of an option's `count` choices in `direction`, round the end.
template <typename E>
E StepChoice(E now, int count, int direction) {
  return static_cast<E>((static_cast<int>(now) + (direction < 0 ? count - 1 : 1)) % count);
}

}  // namespace

void OptionsPageScript::Declare(Declaration<OptionsPageScript>& d) {
  d.field("Group", &OptionsPageScript::Group)
      .field("SettingsCanvas", &OptionsPageScript::SettingsCanvas)
      .field("OptionsButton", &OptionsPageScript::OptionsButton)
      .field("FirstRow", &OptionsPageScript::FirstRow)
      .field("BrightnessRow", &OptionsPageScript::BrightnessRow)
      .field("Calibration", &OptionsPageScript::Calibration)
      .field("BrightnessText", &OptionsPageScript::BrightnessText)
      .field("ComfortText", &OptionsPageScript::ComfortText)
      .field("CaptionSizeText", &OptionsPageScript::CaptionSizeText)
      .field("CaptionBackingText", &OptionsPageScript::CaptionBackingText)
      .field("RumbleText", &OptionsPageScript::RumbleText)
      .field("HeadphonesText", &OptionsPageScript::HeadphonesText)
      .field("NavAssistText", &OptionsPageScript::NavAssistText)
      .field("ClickSound", &OptionsPageScript::ClickSound)
      .operation("Open", &OptionsPageScript::Open)
      .operation("Apply", &OptionsPageScript::Apply)
      .operation("Back", &OptionsPageScript::Back)
      .operation("OpenBrightness", &OptionsPageScript::OpenBrightness);
}

std::string OptionsPageScript::RumbleToText(float strength) {
  const long percent = std::lround(strength * 100);
  return percent <= 0 ? "off" : std::to_string(percent) + "%";
}

void OptionsPageScript::OnCreate() {
  if (IInput* input = services().input) _player = &input->GetPlayer(0);
}

bool OptionsPageScript::isOpen() const {
  return Group && Group->alpha == 1;
}

void OptionsPageScript::OnFrame() {
  if (!isOpen() || leaving_ || !_player) return;
  if (_player->GetButtonDown(ActionName::UICancel)) Back();
}

void OptionsPageScript::Open() {
  if (isOpen()) return;
  // What is in force: a damaged key was logged at start and reads as its default here.
  shown_ = OptionsInForce::current;
  ShowValues();
  if (SettingsCanvas) HideGroup(*SettingsCanvas);
  if (Group) ShowGroup(*Group);
  if (FirstRow) FirstRow->Select();
  if (ClickSound) ClickSound->Play();
}

void OptionsPageScript::ShowValues() {
  if (BrightnessText) BrightnessText->text = FormatNumber(shown_.gamma, "0.00");
  if (ComfortText) ComfortText->text = FlagToText(shown_.comfort);
  if (CaptionSizeText) CaptionSizeText->text = hadal::CaptionSizeText(shown_.captionSize);
  if (CaptionBackingText) CaptionBackingText->text = FlagToText(shown_.captionBacking);
  if (RumbleText) RumbleText->text = RumbleToText(shown_.rumble);
  if (HeadphonesText) HeadphonesText->text = hadal::HeadphonesText(shown_.headphones);
  if (NavAssistText) NavAssistText->text = FlagToText(shown_.navAssist);
}

void OptionsPageScript::Step(const std::string& row, int direction) {
  if (!isOpen() || leaving_) return;
  if (row == "brightness") {
    OpenBrightness();
    return;
  }
  if (row == "comfort") {
    shown_.comfort = !shown_.comfort;
  } else if (row == "captionsize") {
    shown_.captionSize = StepChoice(shown_.captionSize, 3, direction);
  } else if (row == "captionbacking") {
    shown_.captionBacking = !shown_.captionBacking;
  } else if (row == "rumble") {
    shown_.rumble = StepThrough(RUMBLE_STEPS, shown_.rumble, direction);
  } else if (row == "headphones") {
    shown_.headphones = StepChoice(shown_.headphones, 3, direction);
  } else if (row == "navassist") {
    shown_.navAssist = !shown_.navAssist;
  } else {
    return;
  }
  ShowValues();
  if (ClickSound) ClickSound->Play();
}

void OptionsPageScript::OpenBrightness() {
  if (!isOpen() || !Calibration) return;
  if (Group) HideGroup(*Group);
  Calibration->Show(this);
}

void OptionsPageScript::CalibrationClosed() {
  // The screen stores its own choice; the page's other rows keep what they showed.
  shown_.gamma = OptionsInForce::current.gamma;
  shown_.brightnessSet = OptionsInForce::current.brightnessSet;
  ShowValues();
  StartRoutine(BackFromCalibration());
}

// A frame later, as the settings page comes back: the back press that closed the screen must not
// close this page too.
Routine OptionsPageScript::BackFromCalibration() {
  leaving_ = true;
  co_await NextFrame();
  leaving_ = false;
  if (Group) ShowGroup(*Group);
  if (BrightnessRow) BrightnessRow->Select();
}

void OptionsPageScript::Apply() {
  if (!isOpen() || leaving_) return;
  // What other screens settled meanwhile (the flashing-light notice) stays as it is.
  shown_.flashNoticeSeen = OptionsInForce::current.flashNoticeSeen;
  if (IPreferenceStore* prefs = services().prefs) {
    WritePlayerOptions(*prefs, shown_);
    SaveOptionKeys(*prefs, services().log, "options");
  }
  OptionsInForce::current = shown_;
  OptionsInForce::OnChanged.Raise();
  Back();
}

void OptionsPageScript::Back() {
  if (!isOpen() || leaving_) return;
  if (Group) HideGroup(*Group);
  if (ClickSound) ClickSound->Play();
  StartRoutine(BackToSettings());
}

// The settings page comes back a frame later: the back press that closed this page must not
// reach the settings page's own back keys in the same frame and close that too.
Routine OptionsPageScript::BackToSettings() {
  leaving_ = true;
  co_await NextFrame();
  leaving_ = false;
  if (SettingsCanvas) ShowGroup(*SettingsCanvas);
  if (OptionsButton) OptionsButton->Select();
}

}  // namespace hadal

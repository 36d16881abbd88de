/*
 * Previews a gamma on the renderer while the slider moves, and changes the options in force only
 * on Confirm. Show puts the current gamma into the slider and GammaChange draws what the slider
 * holds. Confirm then stores it and raises OnChanged, while Back puts the old gamma back on the
 * renderer. Both end in Close, which tells the options page, if one was given.
 */
#include "game/frontend/BrightnessCalibrationScript.h"

#include "game/common/GameNames.h"
#include "game/common/NumberFormat.h"
#include "game/common/PlayerOptions.h"
#include "game/common/UiGroups.h"
#include "game/frontend/OptionsPageScript.h"
#include "platform/Log.h"
#include "platform/NumberText.h"
#include "platform/PreferenceStore.h"
#include "platform/Renderer.h"
#include "platform/Services.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(BrightnessCalibrationScript);

void BrightnessCalibrationScript::Declare(Declaration<BrightnessCalibrationScript>& d) {
  d.field("Group", &BrightnessCalibrationScript::Group)
      .field("GammaSlider", &BrightnessCalibrationScript::GammaSlider)
      .field("GammaText", &BrightnessCalibrationScript::GammaText)
      .field("ConfirmButton", &BrightnessCalibrationScript::ConfirmButton)
      .field("BackButton", &BrightnessCalibrationScript::BackButton)
      .field("OpensMenu", &BrightnessCalibrationScript::OpensMenu)
      .operation("GammaChange", &BrightnessCalibrationScript::GammaChange)
      .operation("Confirm", &BrightnessCalibrationScript::Confirm)
      .operation("Back", &BrightnessCalibrationScript::Back);
}

void BrightnessCalibrationScript::OnCreate() {
  if (IInput* input = services().input) _player = &input->GetPlayer(0);
}

void BrightnessCalibrationScript::OnFirstFrame() {
  if (BackButton) BackButton->SetActive(!OpensMenu);
  if (GammaSlider) GammaSlider->AddListener([this](float) { GammaChange(); });
  if (OpensMenu && !OptionsInForce::current.brightnessSet) {
    // The boot scene has no menu to switch its keys on: the screen needs the menu's.
    if (_player) _player->SetCategoryEnabled(MapCategory::Menu, true);
    Show();
  }
}

void BrightnessCalibrationScript::OnFrame() {
  if (!isOpen() || OpensMenu || !_player) return;
  if (_player->GetButtonDown(ActionName::UICancel)) Back();
}

bool BrightnessCalibrationScript::isOpen() const {
  // Exactly 1 counts as open. A hidden or half-faded group counts as closed, so Confirm and Back
  // ignore it.
  return Group && Group->alpha == 1;
}

void BrightnessCalibrationScript::Show(OptionsPageScript* page) {
  page_ = page;
  if (GammaSlider) {
    GammaSlider->minValue = kMinGamma;
    GammaSlider->maxValue = kMaxGamma;
    GammaSlider->SetValue(OptionsInForce::current.gamma);
  }
  // Called directly so that the text is filled in even without a slider to report a change.
  GammaChange();
  if (Group) ShowGroup(*Group);
  if (GammaSlider) GammaSlider->Select();
}

void BrightnessCalibrationScript::GammaChange() {
  const float gamma = GammaSlider ? GammaSlider->value() : OptionsInForce::current.gamma;
  if (GammaText) GammaText->text = FormatNumber(gamma, "0.00");
  // While the group is hidden only the text changes, so setting up the slider in Show leaves the
  // picture alone. Without a group isOpen is never true, and the gamma goes straight to the
  // renderer.
  if (isOpen() || !Group)
    if (IRenderer* renderer = services().renderer) renderer->SetOutputGamma(gamma);
}

void BrightnessCalibrationScript::Confirm() {
  if (!isOpen()) return;
  PlayerOptions& options = OptionsInForce::current;
  options.gamma = GammaSlider ? GammaSlider->value() : options.gamma;
  options.brightnessSet = true;
  if (IPreferenceStore* prefs = services().prefs) {
    // Only the brightness key: the other options keep whatever their keys hold until the
    // options page is applied.
    prefs->SetString(StorageKey::Brightness, ShortestText(options.gamma));
    SaveOptionKeys(*prefs, services().log, "brightness");
  }
  // Raised after the gamma is written, because listeners read it from the options in force.
  OptionsInForce::OnChanged.Raise();
  Close();
  if (OpensMenu) world().LoadScene(SceneName::Menu);
}

void BrightnessCalibrationScript::Back() {
  if (!isOpen() || OpensMenu) return;
  // The preview never reached the options, so they still hold the earlier gamma: with 1.0 in force
  // and 1.2 on the slider, the picture returns to 1.0.
  if (IRenderer* renderer = services().renderer)
    renderer->SetOutputGamma(OptionsInForce::current.gamma);
  Close();
}

void BrightnessCalibrationScript::Close() {
  if (Group) HideGroup(*Group);
  if (OptionsPageScript* page = page_.get()) page->CalibrationClosed();
  page_ = nullptr;
}

}  // namespace hadal

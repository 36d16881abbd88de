/*
 * Fits scene objects to the build: text, sprite, font size, scale, visibility and the tape effect.
 * Except for the opacity and reset components, each callback only picks a flag and hands it to
 * Adapt, which makes its change for one value and does nothing for the other. No Adapt undoes its
 * change, so calling it again with the opposite flag does not restore the object.
 */
#include "game/frontend/PlatformAdapters.h"

#include "game/frontend/BuildFlavour.h"
#include "platform/Application.h"
#include "platform/Services.h"
#include "platform/Transform.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(ChangeContinueTextOnAndroid);
HADAL_REGISTER_COMPONENT(ChangeSpriteOnAndroid);
HADAL_REGISTER_COMPONENT(HideIfNotAndroid);
HADAL_REGISTER_COMPONENT(HideOnAndroid);
HADAL_REGISTER_COMPONENT(HideIfNoQuit);
HADAL_REGISTER_COMPONENT(LargerFontOnAndroid);
HADAL_REGISTER_COMPONENT(ScaleOnAndroid);
HADAL_REGISTER_COMPONENT(ResetButtonVisuals);
HADAL_REGISTER_COMPONENT(MimickOpacity);
HADAL_REGISTER_COMPONENT(DisableVhsEffect);

void ChangeContinueTextOnAndroid::OnFirstFrame() {
  Adapt(kTouchBuild);
}
void ChangeContinueTextOnAndroid::Adapt(bool touch) {
  if (touch && text) text->text = TOUCH_TEXT;
}

void ChangeSpriteOnAndroid::OnCreate() {
  Adapt(kTouchBuild);
}
void ChangeSpriteOnAndroid::Adapt(bool touch) {
  if (touch && img) img->sprite = changeTo;
}

void HideIfNotAndroid::OnFirstFrame() {
  Adapt(kTouchBuild);
}
void HideIfNotAndroid::Adapt(bool touch) {
  if (!touch) object().SetActive(false);
}

void HideOnAndroid::OnFirstFrame() {
  Adapt(kTouchBuild);
}
void HideOnAndroid::Adapt(bool touch) {
  if (touch) object().SetActive(false);
}

void HideIfNoQuit::OnFirstFrame() {
  // Without an application service the object stays, as if quitting were possible.
  const IApplication* app = services().app;
  Adapt(!app || app->canQuit());
}
void HideIfNoQuit::Adapt(bool canQuit) {
  if (!canQuit) object().SetActive(false);
}

void LargerFontOnAndroid::OnFirstFrame() {
  Adapt(kTouchBuild);
}
void LargerFontOnAndroid::Adapt(bool touch) {
  if (touch && text) text->fontSize = toSize;
}

void ScaleOnAndroid::OnFirstFrame() {
  Adapt(kTouchBuild);
}
void ScaleOnAndroid::Adapt(bool touch) {
  if (touch) transform().setLocalScale(toScale);
}

void MimickOpacity::OnFrame() {
  if (!outline || !puppet) return;
  // Alpha switches rather than blends: an outline at 0.85 gives 0.1, one at 0.95 gives 1. The
  // puppet's own tint is replaced by white.
  puppet->color = Color{1, 1, 1, outline->color.a < LIT_THRESHOLD ? DIM_ALPHA : 1.0f};
}

void DisableVhsEffect::OnFirstFrame() {
  Adapt(kTouchBuild);
}
void DisableVhsEffect::Adapt(bool touch) {
  if (touch && myVHS) myVHS->setEnabled(false);
}

}  // namespace hadal

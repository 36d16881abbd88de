/*
 * Sets the renderer's output gamma from the options in force on enabling and again at each change,
 * until disabled.
 */
#include "game/frontend/FinalPictureGamma.h"

#include "game/common/PlayerOptions.h"
#include "platform/Renderer.h"
#include "platform/Services.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(FinalPictureGamma);

void FinalPictureGamma::OnEnable() {
  // The subscription reports only later changes, so the present gamma is applied here.
  Apply();
  subscription_ = OptionsInForce::OnChanged.Subscribe([this] { Apply(); });
}

void FinalPictureGamma::OnDisable() {
  OptionsInForce::OnChanged.Unsubscribe(subscription_);
  subscription_ = 0;
}

void FinalPictureGamma::Apply() {
  if (IRenderer* renderer = services().renderer)
    renderer->SetOutputGamma(OptionsInForce::current.gamma);
}

}  // namespace hadal

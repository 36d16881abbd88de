/*
 * Turns the headphones option into an HRTF request, sent on enable and again at each OnChanged
 * until disabled.
 */
#include "game/core/HeadphonesOption.h"

#include "game/common/PlayerOptions.h"
#include "platform/Audio.h"
#include "platform/Services.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(HeadphonesOption);

namespace {

HrtfRequest RequestFor(HeadphonesMode mode) {
  switch (mode) {
    case HeadphonesMode::On:
      return HrtfRequest::On;
    case HeadphonesMode::Off:
      return HrtfRequest::Off;
    case HeadphonesMode::Auto:
      // Auto shares the final return, so a value outside the enum also asks for Auto.
      break;
  }
  return HrtfRequest::Auto;
}

}  // namespace

void HeadphonesOption::OnEnable() {
  // Zero means not subscribed, so a repeated enable adds no second handler.
  if (changedSub_ == 0) changedSub_ = OptionsInForce::OnChanged.Subscribe([this] { Apply(); });
  Apply();
}

void HeadphonesOption::OnDisable() {
  OptionsInForce::OnChanged.Unsubscribe(changedSub_);
  changedSub_ = 0;
}

void HeadphonesOption::Apply() {
  if (IAudio* audio = services().audio)
    audio->SetHrtf(RequestFor(OptionsInForce::current.headphones));
}

}  // namespace hadal

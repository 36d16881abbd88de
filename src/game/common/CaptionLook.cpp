/*
 * Sets the caption's letter size from the options in force and fits the band behind it to the
 * text. The size changes when the component is enabled or the options change, while the band is
 * checked at the end of each frame because the text can change at any time.
 */
#include "game/common/CaptionLook.h"

#include <algorithm>

#include "game/common/PlayerOptions.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(CaptionLook);

void CaptionLook::Declare(Declaration<CaptionLook>& d) {
  d.field("Line", &CaptionLook::Line)
      .field("Backing", &CaptionLook::Backing)
      .field("SmallSize", &CaptionLook::SmallSize)
      .field("MediumSize", &CaptionLook::MediumSize)
      .field("LargeSize", &CaptionLook::LargeSize)
      .field("BackingPadding", &CaptionLook::BackingPadding);
}

void CaptionLook::OnEnable() {
  // The subscription reports only later changes, so the present options are applied by hand first.
  ApplyOptions();
  subscription_ = OptionsInForce::OnChanged.Subscribe([this] { ApplyOptions(); });
}

void CaptionLook::OnDisable() {
  // The subscribed function captures this, so it must not stay behind once the component is gone.
  OptionsInForce::OnChanged.Unsubscribe(subscription_);
  subscription_ = 0;
}

void CaptionLook::ApplyOptions() {
  if (Line) {
    switch (OptionsInForce::current.captionSize) {
      case CaptionSize::Small:
        Line->fontSize = SmallSize;
        break;
      case CaptionSize::Large:
        Line->fontSize = LargeSize;
        break;
      case CaptionSize::Medium:
        Line->fontSize = MediumSize;
        break;
    }
  }
  OnEndOfFrame();
}

void CaptionLook::OnEndOfFrame() {
  if (!Backing) return;
  const bool shown = OptionsInForce::current.captionBacking && Line && !Line->text.empty();
  if (Backing->object().activeSelf() != shown) Backing->object().SetActive(shown);
  if (!shown) return;
  const int lines = 1 + static_cast<int>(std::count(Line->text.begin(), Line->text.end(), '\n'));
  // A line of text takes about 1.3 times its letters' size, with the line spacing on top.
  const float height = static_cast<float>(lines) * Line->fontSize * 1.3f * Line->lineSpacing;
  // Two lines at size 20 with a line spacing of 1 take 2 * 20 * 1.3 = 52, and a padding of 10
  // above and below makes 72.
  Backing->sizeDelta.y = height + 2 * BackingPadding;
}

}  // namespace hadal

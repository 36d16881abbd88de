// The captions' look as the player chose it on the options page: the size of their letters
// (small, medium, large) and a dark band behind them (on unless switched off), which keeps a
// line readable over a bright fire or a flashing lamp. It sits beside the CaptionScript and
// follows the options in force as they change; the band shows only while a line does, and
// grows with the lines and the letters.
#pragma once

#include "platform/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextElement.h"

namespace hadal {

class CaptionLook : public Component {
  HADAL_COMPONENT(CaptionLook)
 public:
  Ref<TextElement> Line;
  // The band: an object with a RectTransform and an Image, drawn before the line.
  Ref<RectTransform> Backing;
  float SmallSize = 16;
  float MediumSize = 20;
  float LargeSize = 28;
  // Room around the letters inside the band, canvas units.
  float BackingPadding = 10;

  void OnEnable() override;
  void OnDisable() override;
  // After the captions have changed their line this frame.
  void OnEndOfFrame() override;

  static void Declare(Declaration<CaptionLook>& d);

 private:
  void ApplyOptions();
  int subscription_ = 0;
};

}  // namespace hadal

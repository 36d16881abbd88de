// The bow's swing on the nav repeater: "7.2 STBD" (degrees a second, and to which side), or
// "0.0" when it holds still. A turn runs on after the button is let go and dies away slowly, so
// the heading alone does not show how far the bow will still go; a pilot reads here when to let
// go, and whether a tap the other way is needed to stop on a bearing.
#pragma once

#include <string>

#include "platform/SceneObject.h"
#include "platform/ui/TextElement.h"

namespace hadal {

class SubController;

class TurnRateReadout : public Component {
  HADAL_COMPONENT(TurnRateReadout)
 public:
  Ref<SubController> Sub;
  Ref<TextElement> Text;
  float Still = 0.05f;  // slower than this (degrees a second) reads as holding still

  // The text for a turn rate in degrees a second, positive to starboard.
  static std::string TurnText(float degreesPerSecond, float still);

  void OnEndOfFrame() override;

  static void Declare(Declaration<TurnRateReadout>& d);
};

}  // namespace hadal

// A second face for instruments mounted out of the line of sight: it shows the same text as
// each of `Sources` on the matching one of `Targets`, so a pilot looking down at the steering
// buttons reads the fix without looking up at the nav panel between every burst of thrust.
#pragma once

#include <vector>

#include "platform/SceneObject.h"
#include "platform/ui/TextElement.h"

namespace hadal {

class ReadoutRepeater : public Component {
  HADAL_COMPONENT(ReadoutRepeater)
 public:
  std::vector<Ref<TextElement>> Sources;
  std::vector<Ref<TextElement>> Targets;

  void OnFirstFrame() override;
  // At the end of the frame, after every physics step and frame step has written the sources.
  void OnEndOfFrame() override;

  static void Declare(Declaration<ReadoutRepeater>& d);
};

}  // namespace hadal

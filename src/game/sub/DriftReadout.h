// The vessel's way on the nav repeater: how fast it moves and on what bearing, "2.4 to 035"
// (metres a second, and the chart bearing the hull slides along), or "0.0" when it lies still.
// The sub keeps its momentum while the bow turns, so the heading alone does not say where it
// is going; a pilot reads here when to let go of a button and which way to brake.
#pragma once

#include <string>

#include "platform/Math.h"
#include "platform/SceneObject.h"
#include "platform/ui/TextElement.h"

namespace hadal {

class SubController;

class DriftReadout : public Component {
  HADAL_COMPONENT(DriftReadout)
 public:
  Ref<SubController> Sub;
  Ref<TextElement> Text;
  float Still = 0.05f;  // slower than this (m/s) reads as lying still

  // The way on over the chart, as the line shows it.
  struct Way {
    bool still = true;
    float speed = 0;  // metres a second
    int bearing = 0;  // whole degrees, 000-359
  };
  // The way for a velocity in the world (chart x along x, chart y along z), and its text.
  static Way WayOf(Vec3 velocity, float still);
  static std::string TextOf(const Way& way);
  static std::string DriftText(Vec3 velocity, float still) {
    return TextOf(WayOf(velocity, still));
  }
  // What the line shows now; scripts compare its figures as numbers rather than as text.
  const Way& shown() const { return shown_; }

  void OnEndOfFrame() override;

  static void Declare(Declaration<DriftReadout>& d);

 private:
  Way shown_;
};

}  // namespace hadal

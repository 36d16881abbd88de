/*
 * Writes the sub's horizontal speed and bearing to a text line at the end of each frame: WayOf
 * turns the velocity into figures, TextOf words them, and shown_ keeps them for the declared
 * properties.
 */
#include "game/sub/DriftReadout.h"

#include <cmath>

#include "game/common/NumberFormat.h"
#include "game/sub/SubController.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(DriftReadout);

void DriftReadout::Declare(Declaration<DriftReadout>& d) {
  d.field("Sub", &DriftReadout::Sub)
      .field("Text", &DriftReadout::Text)
      .field("Still", &DriftReadout::Still)
      .property<bool>("ShownStill", [](const DriftReadout& r) { return r.shown().still; })
      .property<float>("ShownSpeed", [](const DriftReadout& r) { return r.shown().speed; })
      .property<int>("ShownBearing", [](const DriftReadout& r) { return r.shown().bearing; });
}

DriftReadout::Way DriftReadout::WayOf(Vec3 velocity, float still) {
  // Rising and sinking (y) are left out, so a purely vertical move counts as speed 0.
  const float speed = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
  if (speed < still) return {};
  // Bearings as the heading reads them: 000 along chart y, 090 along chart x.
  int whole = RoundHalfToEven(Repeat360(std::atan2(velocity.x, velocity.z) * 180.0f / 3.14159265f));
  // Rounding can reach the full circle: 359.6 becomes 360, which has to read as 000.
  if (whole >= 360) whole -= 360;
  return {false, speed, whole};
}

std::string DriftReadout::TextOf(const Way& way) {
  if (way.still) return "0.0";
  return FormatNumber(way.speed, "0.0") + " to " +
         FormatNumber(static_cast<float>(way.bearing), "000");
}

void DriftReadout::OnEndOfFrame() {
  if (!Text || !Sub) return;
  shown_ = WayOf(Sub->velocity(), Still);
  const std::string want = TextOf(shown_);
  // Assigned only when the wording has changed.
  if (Text->text != want) Text->text = want;
}

}  // namespace hadal

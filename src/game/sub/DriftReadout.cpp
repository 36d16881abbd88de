/*
 * Turns the sub's velocity into a short speed and bearing text at the end of each frame, writing
 * it only when it changes.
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
      .field("Still", &DriftReadout::Still);
}

// Vertical motion is ignored: x 3 and z 4 give "5.0 to 037".
std::string DriftReadout::DriftText(Vec3 velocity, float still) {
  const float speed = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
  if (speed < still) return "0.0";
  // Bearings as the heading reads them: 000 along chart y, 090 along chart x.
  int whole = RoundHalfToEven(Repeat360(std::atan2(velocity.x, velocity.z) * 180.0f / 3.14159265f));
  // Rounding can lift 359.7 to 360, which must read 000.
  if (whole >= 360) whole -= 360;
  return FormatNumber(speed, "0.0") + " to " + FormatNumber(static_cast<float>(whole), "000");
}

void DriftReadout::OnEndOfFrame() {
  if (!Text || !Sub) return;
  const std::string want = DriftText(Sub->velocity(), Still);
  if (Text->text != want) Text->text = want;
}

}  // namespace hadal

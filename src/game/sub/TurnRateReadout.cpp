/*
 * Turns the sub's signed turn rate into text at the end of each frame and writes it to the element
 * only when it differs.
 */
#include "game/sub/TurnRateReadout.h"

#include <cmath>

#include "game/common/NumberFormat.h"
#include "game/sub/SubController.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(TurnRateReadout);

void TurnRateReadout::Declare(Declaration<TurnRateReadout>& d) {
  d.field("Sub", &TurnRateReadout::Sub)
      .field("Text", &TurnRateReadout::Text)
      .field("Still", &TurnRateReadout::Still);
}

std::string TurnRateReadout::TurnText(float degreesPerSecond, float still) {
  const float rate = std::fabs(degreesPerSecond);
  // The bound itself counts as turning: with `still` at 0.05, -0.04 reads "0.0" and -7.2 reads
  // "7.2 PORT".
  if (rate < still) return "0.0";
  return FormatNumber(rate, "0.0") + (degreesPerSecond > 0 ? " STBD" : " PORT");
}

void TurnRateReadout::OnEndOfFrame() {
  if (!Text || !Sub) return;
  const std::string want = TurnText(Sub->turnRate(), Still);
  if (Text->text != want) Text->text = want;
}

}  // namespace hadal

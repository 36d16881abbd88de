/*
 * Pairs Sources and Targets by index and copies the text across at the end of each frame. A
 * difference in length is logged once, on the first frame, and the surplus entries of the longer
 * list are then left alone.
 */
#include "game/sub/ReadoutRepeater.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"
#include "platform/Services.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(ReadoutRepeater);

void ReadoutRepeater::Declare(Declaration<ReadoutRepeater>& d) {
  d.field("Sources", &ReadoutRepeater::Sources).field("Targets", &ReadoutRepeater::Targets);
}

void ReadoutRepeater::OnFirstFrame() {
  if (Sources.size() == Targets.size()) return;
  if (ILog* log = services().log)
    log->Write(LogLevel::Error, object().path() + ": the readout repeater has " +
                                    std::to_string(Sources.size()) + " sources but " +
                                    std::to_string(Targets.size()) +
                                    " faces; only the pairs are repeated");
}

void ReadoutRepeater::OnEndOfFrame() {
  const std::size_t n = std::min(Sources.size(), Targets.size());
  for (std::size_t i = 0; i < n; ++i) {
    const TextElement* from = Sources[i].get();
    TextElement* to = Targets[i].get();
    // An empty reference on either side skips just that pair, and a face that already shows the
    // right text is not written again.
    if (from && to && to->text != from->text) to->text = from->text;
  }
}

}  // namespace hadal

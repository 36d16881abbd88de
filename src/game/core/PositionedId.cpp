/*
 * Builds the key from the live position, so same-named objects that round to the same hundredths
 * share one key.
 */
#include "game/core/PositionedId.h"

#include "game/common/NumberFormat.h"
#include "platform/SceneObject.h"

namespace hadal {

std::string PositionedId(const SceneObject& object) {
  const Vec3 p = object.transform().position();
  return object.name() + "(" + FormatNumber(p.x, "0.00") + ", " + FormatNumber(p.y, "0.00") + ", " +
         FormatNumber(p.z, "0.00") + ")";
}

}  // namespace hadal

// The base of every usable object in the cabin. The interaction ray (player) calls
// DoInteraction on the frame "Use" goes down while aiming at the object, and
// DoConstantInteraction on every later frame it stays held there. DoReaction is never called.
#pragma once

#include "platform/SceneObject.h"

namespace hadal {

class ImportantObjectClass : public Component {
  HADAL_COMPONENT(ImportantObjectClass)
 public:
  virtual void DoInteraction() {}
  virtual void DoReaction() {}
  virtual void DoConstantInteraction() {}

  static void Declare(Declaration<ImportantObjectClass>& d) {
    d.operation("DoInteraction", &ImportantObjectClass::DoInteraction)
        .operation("DoConstantInteraction", &ImportantObjectClass::DoConstantInteraction);
  }
};

}  // namespace hadal

// Makes "PERSIST" from its template at creation when the scene was opened without it (the game
// scene started directly), so it exists before any first-frame step looks it up.
#pragma once

#include "platform/SceneObject.h"

namespace hadal {

class GameManagerScript : public Component {
  HADAL_COMPONENT(GameManagerScript)
 public:
  TemplateRef PersistTemplate;

  void OnCreate() override;

  static void Declare(Declaration<GameManagerScript>& d) {
    d.field("PersistTemplate", &GameManagerScript::PersistTemplate);
  }
};

}  // namespace hadal

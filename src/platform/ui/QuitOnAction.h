// Quits the program when an input action is pressed: test rooms and tools that have no menu
// of their own (RenderTest quits on "Esc").
#pragma once

#include <string>

#include "platform/SceneObject.h"

namespace hadal {

class QuitOnAction : public Component {
  HADAL_COMPONENT(QuitOnAction)
 public:
  std::string action = "Esc";

  void OnFrame() override;
  static void Declare(Declaration<QuitOnAction>& d) { d.field("action", &QuitOnAction::action); }
};

}  // namespace hadal

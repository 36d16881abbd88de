/*
 * Asks the application to quit on the frame player 0 presses the configured action; without both
 * services it does nothing.
 */
#include "platform/ui/QuitOnAction.h"

#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(QuitOnAction);

void QuitOnAction::OnFrame() {
  IInput* input = services().input;
  IApplication* app = services().app;
  if (input && app && input->GetPlayer(0).GetButtonDown(action)) app->Quit();
}

}  // namespace hadal

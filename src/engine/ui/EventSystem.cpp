/*
 * Passes each frame's navigation from one input module to the UI service, and selects the starting
 * element on the first frame.
 */
#include "platform/ui/EventSystem.h"

#include "platform/Ui.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(EventSystem);

void EventSystem::Apply(const UINavigation& navigation) {
  IUi* ui = services().ui;
  if (!ui) return;
  // The move goes first, so a submit in the same frame acts on the newly selected element.
  if (navigation.move != MoveDirection::None) ui->Move(navigation.move);
  if (navigation.submit) ui->Submit();
  if (navigation.cancel) ui->Cancel();
}

void EventSystem::OnFirstFrame() {
  if (Selectable* s = firstSelected.get()) s->Select();
}

void EventSystem::OnFrame() {
  UIInputModule* module = inputModule.get();
  if (!module) {
    // Without an assigned module the first enabled one serves; an assigned but disabled one is not
    // replaced.
    const auto& modules = world().Enabled<UIInputModule>();
    module = modules.empty() ? nullptr : modules.front();
  }
  if (module && module->isActiveAndEnabled()) Apply(module->Navigation());
}

}  // namespace hadal

// The scene's UI event system: selects `firstSelected` when it starts, and every frame hands
// the UI input module's navigation (moves at the module's repeat rate, submit, cancel) to the
// UI service, which acts on the selected element.
#pragma once

#include "platform/SceneObject.h"
#include "platform/input/UIInputModule.h"
#include "platform/ui/Selectable.h"

namespace hadal {

class EventSystem : public Component {
  HADAL_COMPONENT(EventSystem)
 public:
  Ref<Selectable> firstSelected;
  // Empty: the first UI input module in the scene.
  Ref<UIInputModule> inputModule;

  // Hands one frame's navigation to the UI service.
  void Apply(const UINavigation& navigation);

  void OnFirstFrame() override;
  void OnFrame() override;
  static void Declare(Declaration<EventSystem>& d) {
    d.field("firstSelected", &EventSystem::firstSelected)
        .field("inputModule", &EventSystem::inputModule);
  }
};

}  // namespace hadal

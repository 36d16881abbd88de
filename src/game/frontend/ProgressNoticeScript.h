// The line on the menu that tells the player their saved dive could not be read, and where
// its copy is kept (AndroidMounter::progressNotice). Hidden while the save reads cleanly. It
// shows no button and takes no input: the menu works as on a first run.
#pragma once

#include "platform/SceneObject.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UIGroup.h"

namespace hadal {

class ProgressNoticeScript : public Component {
  HADAL_COMPONENT(ProgressNoticeScript)
 public:
  Ref<UIGroup> Group;
  Ref<TextElement> Text;

  void OnFirstFrame() override;

  static void Declare(Declaration<ProgressNoticeScript>& d) {
    d.field("Group", &ProgressNoticeScript::Group).field("Text", &ProgressNoticeScript::Text);
  }
};

}  // namespace hadal

#include "game/frontend/ProgressNoticeScript.h"

#include "game/core/AndroidMounter.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(ProgressNoticeScript);

// Only the alpha changes: the line is words alone, never selected, never in the pointer's way.
void ProgressNoticeScript::OnFirstFrame() {
  const std::string& notice = AndroidMounter::progressNotice;
  if (Text) Text->text = notice;
  if (Group) Group->alpha = notice.empty() ? 0.0f : 1.0f;
}

}  // namespace hadal

// Showing and hiding panels through their UI groups. A shown panel has alpha 1, is
// interactable and blocks the pointer; a hidden one has alpha 0 and neither.
#pragma once

#include "platform/ui/UIGroup.h"

namespace hadal {

inline void ShowGroup(UIGroup& g) {
  g.alpha = 1;
  g.interactable = true;
  g.blocksRaycasts = true;
}

inline void HideGroup(UIGroup& g) {
  g.alpha = 0;
  g.interactable = false;
  g.blocksRaycasts = false;
}

}  // namespace hadal

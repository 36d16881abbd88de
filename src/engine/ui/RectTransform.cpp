/*
 * Works out the element's rectangle through UiLayout at the current screen size, afresh on each
 * call.
 */
#include "platform/ui/RectTransform.h"

#include "engine/ui/UiLayout.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(RectTransform);

UiRect RectTransform::rect() const {
  return UiLayout::RectOf(object(), UiLayout::ScreenOf(world()));
}

}  // namespace hadal

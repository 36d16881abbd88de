// The menu's word when a link goes nowhere: where no browser could start (or none took the
// address) the player would see nothing happen, so the notice shows the address on screen for
// `Seconds`, to be typed in elsewhere. `Message` holds "{address}" where the address goes.
#pragma once

#include <string>

#include "platform/SceneObject.h"
#include "platform/ui/TextElement.h"

namespace hadal {

class LinkNoticeScript : public Component {
  HADAL_COMPONENT(LinkNoticeScript)
 public:
  Ref<TextElement> Text;
  std::string Message = "No browser could open the link. Its address is:\n{address}";
  float Seconds = 8;

  void OnFirstFrame() override;
  void OnFrame() override;
  // Shows the notice for the address at once.
  void Show(const std::string& address);

  static void Declare(Declaration<LinkNoticeScript>& d);

 private:
  float left_ = 0;  // seconds the notice still shows
};

}  // namespace hadal

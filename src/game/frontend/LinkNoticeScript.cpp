#include "game/frontend/LinkNoticeScript.h"

#include "platform/Application.h"
#include "platform/Services.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(LinkNoticeScript);

void LinkNoticeScript::Declare(Declaration<LinkNoticeScript>& d) {
  d.field("Text", &LinkNoticeScript::Text)
      .field("Message", &LinkNoticeScript::Message)
      .field("Seconds", &LinkNoticeScript::Seconds)
      .operation("Show", &LinkNoticeScript::Show);
}

// A link pressed on an earlier visit to the menu may have failed while the dive ran: that is no
// news to a player who has come back, so it is dropped.
void LinkNoticeScript::OnFirstFrame() {
  if (Text) Text->text.clear();
  if (IApplication* app = services().app) app->TakeUnopenedURLs();
}

void LinkNoticeScript::Show(const std::string& address) {
  if (!Text) return;
  std::string words = Message;
  static constexpr std::string_view kAddress = "{address}";
  if (const std::size_t at = words.find(kAddress); at != std::string::npos)
    words.replace(at, kAddress.size(), address);
  Text->text = words;
  left_ = Seconds;
}

// Unscaled time: the menu may follow a dive that ended with the game's time stopped.
void LinkNoticeScript::OnFrame() {
  if (IApplication* app = services().app)
    for (const std::string& url : app->TakeUnopenedURLs()) Show(url);
  if (left_ <= 0) return;
  left_ -= world().time().unscaledDeltaTime();
  if (left_ <= 0 && Text) Text->text.clear();
}

}  // namespace hadal

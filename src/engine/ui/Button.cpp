/*
 * A press counts the click, runs the calls in onClick and then the listeners added from code, but
 * only while the button is active, enabled and interactable.
 */
#include "platform/ui/Button.h"

#include "engine/core/ObjectDiagnostics.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(Button);

int Button::AddListener(std::function<void()> listener) {
  // Ids only count up, so an old id does not come to name a newer listener.
  const int id = nextListener_++;
  listeners_.emplace(id, std::move(listener));
  return id;
}

void Button::RemoveListener(int id) {
  listeners_.erase(id);
}

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  ++clicks_;
  InvokeCalls(onClick, *this);
  // A listener may remove itself or others while it runs.
  std::vector<int> ids;
  for (const auto& [id, fn] : listeners_) ids.push_back(id);
  // A listener added by another during this loop waits for the next press.
  for (int id : ids) {
    auto it = listeners_.find(id);
    if (it != listeners_.end()) it->second();
  }
}

void Button::Declare(Declaration<Button>& d) {
  d.base<Selectable>()
      .field("onClick", &Button::onClick)
      .property<int>("clickCount", [](const Button& b) { return ObjectDiagnostics::ClickCount(b); })
      .operation("Press", &Button::Press);
}

}  // namespace hadal

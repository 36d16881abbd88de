// An event without arguments that components subscribe to while they are enabled and leave when
// they are disabled: the class-wide announcements of the front end (the settings page opening
// and closing, a loading screen coming and going). Handlers run on the game thread, in the order
// they subscribed; one that unsubscribes, or subscribes another, while it runs changes the
// next raise, not this one.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace hadal {

class Event {
 public:
  using Handler = std::function<void()>;

  // Returns an id for Unsubscribe.
  int Subscribe(Handler handler) {
    const int id = next_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
  }
  // An unknown or already removed id is ignored.
  void Unsubscribe(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
  }
  bool hasSubscribers() const { return !handlers_.empty(); }

  // Calls every handler subscribed when the raise began.
  void Raise() const {
    const auto snapshot = handlers_;
    for (const auto& [id, handler] : snapshot)
      if (handler) handler();
  }

 private:
  // What tests and the console count here they read through engine/core/ObjectDiagnostics.h.
  friend class ObjectDiagnostics;

  std::vector<std::pair<int, Handler>> handlers_;
  int next_ = 1;
};

}  // namespace hadal

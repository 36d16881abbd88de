// What tests and the console read off single objects and game code may not: how often a button
// was clicked, an animator triggered, the menu navigation moved, how many handles share a
// texture, how many listeners a slider or an event holds, how many routines a component runs.
// These are counters for checking behaviour from outside; a game rule that leaned on them would
// tie play to bookkeeping, so they sit here, in an engine header the game's view cannot name.
// The classes declare this one a friend; it only reads.
#pragma once

#include <cstddef>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/input/UIInputModule.h"
#include "platform/render/Animator.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace hadal {

class ObjectDiagnostics {
 public:
  ObjectDiagnostics() = delete;

  // Clicks that went through (an uninteractable button counts none).
  static int ClickCount(const Button& b) { return b.clicks_; }
  // How often a trigger was set, and the last one's name.
  static int TriggerCount(const Animator& a) { return a.triggerCount_; }
  static const std::string& LastTrigger(const Animator& a) { return a.lastTrigger_; }
  // Moves the navigation module has sent since it was made.
  static int MoveCount(const UIInputModule& m) { return m.moveCount_; }
  // Handles sharing one texture's data, this one included (0 for an empty handle).
  static long UseCount(const Texture& t) { return t.data_.use_count(); }
  static int ListenerCount(const Slider& s) { return static_cast<int>(s.listeners_.size()); }
  static std::size_t SubscriberCount(const Event& e) { return e.handlers_.size(); }
  // Routines still owned by the component (finished ones are gone).
  static std::size_t RoutineCount(const Component& c) { return c.routines_.size(); }
};

}  // namespace hadal

// A button: a click (pointer released over it, or submit while it is selected) runs the calls
// bound in scene data and then the listeners added by code.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiCall.h"

namespace hadal {

class Button : public Selectable {
  HADAL_COMPONENT(Button)
 public:
  std::vector<UiCall> onClick;

  // Returns an id for RemoveListener.
  int AddListener(std::function<void()> listener);
  void RemoveListener(int id);
  // A click, as the pointer or submit gives it; nothing happens while not interactable.
  void Press();

  void OnSubmit() override { Press(); }
  void OnPointerUp(bool inside) override {
    if (inside) Press();
  }
  static void Declare(Declaration<Button>& d);

 private:
  // What tests and the console count here they read through engine/core/ObjectDiagnostics.h.
  friend class ObjectDiagnostics;

  std::map<int, std::function<void()>> listeners_;
  int nextListener_ = 1;
  int clicks_ = 0;
};

}  // namespace hadal

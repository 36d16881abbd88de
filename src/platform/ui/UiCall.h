// A call bound in scene data to a UI event (a button's click, a slider's change): an operation
// declared by a component on a target object, with fixed arguments.
//
//   "onClick": [{"target": "MenuController", "call": "MenuControllerScript.NewGame"}]
//   "onValueChanged": [{"target": "Lamp", "call": "Light.SetIntensity", "args": [2]}]
#pragma once

#include <string>
#include <vector>

#include "platform/SceneObject.h"

namespace hadal {

struct UiCall {
  Ref<SceneObject> target;
  std::string call;  // "Component.Operation"
  std::vector<Value> args;
};

// Runs each call in turn; a call that fails is logged through `from`'s world and the rest
// still run.
void InvokeCalls(const std::vector<UiCall>& calls, const Component& from);

template <>
struct Describe<UiCall> : TypeDesc {
  std::string name() const override { return "UI call"; }
  Value get(const void* p) const override;
  void set(void* p, const Value& v, FieldContext& ctx) const override;
};

}  // namespace hadal

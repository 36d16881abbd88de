/*
 * Runs component operations named as text, such as those a button or slider fires, and converts
 * such calls to and from scene data. Setting a call checks its operation name and argument count
 * at once, so mistakes surface while the data is read. InvokeCalls looks the operation up again
 * for each run, finds the component on the target object and passes the arguments on. A call that
 * throws a standard exception is logged and the remaining ones still run.
 */
#include "platform/ui/UiCall.h"

#include "platform/Log.h"
#include "platform/World.h"

namespace hadal {

namespace {

// Finds objects that a call's arguments name by path while the operation is being invoked; an
// unknown path fails that call.
struct CallContext : FieldContext {
  World* world = nullptr;
  void resolveObject(const std::string& path, std::function<void(SceneObject&)> assign) override {
    SceneObject* o = world->FindIncludingInactive(path);
    if (!o) throw FieldError("no object \"" + path + "\"");
    assign(*o);
  }
};

// The declared type and operation a call names; throws FieldError when either is unknown.
std::pair<const ComponentType*, const OperationInfo*> Resolve(const std::string& call) {
  // Splitting at the last dot leaves earlier dots in the component name. "Button.Press" gives
  // Button and Press, while ".Press" and "Button." are refused.
  const auto dot = call.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == call.size())
    throw FieldError("a call is \"Component.Operation\", got \"" + call + "\"");
  const std::string typeName = call.substr(0, dot);
  const ComponentType* type = ComponentRegistry::Instance().find(typeName);
  if (!type) throw FieldError("unknown component \"" + typeName + "\" in \"" + call + "\"");
  const OperationInfo* op = type->members().operation(call.substr(dot + 1));
  if (!op) throw FieldError(typeName + " has no operation \"" + call.substr(dot + 1) + "\"");
  return {type, op};
}

void RunOne(const UiCall& c, World& world) {
  SceneObject* target = c.target.get();
  if (!target) throw std::runtime_error("its target object is gone");
  auto [type, op] = Resolve(c.call);
  // When several live components match, the last one in the list receives the call.
  Component* comp = nullptr;
  for (const auto& owned : target->components())
    if (!owned->destroyed() && type->matches(*owned)) comp = owned.get();
  if (!comp) throw std::runtime_error("\"" + target->path() + "\" has no " + type->name());
  CallContext ctx;
  ctx.world = &world;
  op->invoke(comp, c.args, ctx);
}

}  // namespace

void InvokeCalls(const std::vector<UiCall>& calls, const Component& from) {
  // A call may change the list it came from (a button that rebinds itself); run a copy.
  const std::vector<UiCall> copy = calls;
  for (const UiCall& c : copy) {
    try {
      RunOne(c, from.world());
    } catch (const std::exception& e) {
      if (ILog* log = from.services().log)
        log->Write(LogLevel::Error,
                   from.object().path() + ": UI call " + c.call + " failed: " + e.what());
    }
  }
}

Value Describe<UiCall>::get(const void* p) const {
  const auto& c = *static_cast<const UiCall*>(p);
  Value::Object o{{"target", TypeOf<Ref<SceneObject>>().get(&c.target)}, {"call", c.call}};
  // Left out when empty, which set reads back as no arguments.
  if (!c.args.empty()) o.emplace_back("args", Value(Value::Array(c.args)));
  return o;
}

void Describe<UiCall>::set(void* p, const Value& v, FieldContext& ctx) const {
  if (!v.isObject()) WrongKind("a call {\"target\", \"call\", \"args\"}", v);
  auto& c = *static_cast<UiCall*>(p);
  const Value* target = v.find("target");
  const Value* call = v.find("call");
  if (!target || !call || !call->isString())
    throw FieldError(
        "a call needs \"target\" (an object path) and \"call\" (\"Component.Operation\")");
  // Unknown keys are errors, so a misspelt "args" is not taken for a call without arguments.
  for (const auto& [k, e] : v.asObject())
    if (k != "target" && k != "call" && k != "args")
      throw FieldError("a call has no \"" + k + "\" (target, call, args)");
  // Resolved before anything is stored, so an unknown operation leaves the call as it was.
  const OperationInfo* op = Resolve(call->asString()).second;
  c.args.clear();
  if (const Value* args = v.find("args")) {
    if (!args->isArray()) WrongKind("an array of arguments", *args);
    c.args = args->asArray();
  }
  if (c.args.size() != op->arity)
    throw FieldError(call->asString() + " takes " + std::to_string(op->arity) +
                     " argument(s), the call gives " + std::to_string(c.args.size()));
  c.call = call->asString();
  TypeOf<Ref<SceneObject>>().set(&c.target, *target, ctx);
}

}  // namespace hadal

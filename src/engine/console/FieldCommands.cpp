// Reading, writing and calling declared fields and operations, and checking them: get, set,
// call, find, expect, wait.
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/console/Commands.h"
#include "engine/console/Console.h"
#include "platform/World.h"

namespace hadal::commands {
namespace {

// Numbers compare by value whatever their JSON kind; arrays element by element.
bool NearlyEqual(const Value& a, const Value& b, double tol) {
  // The bound is inclusive, so a tolerance of 0 still accepts equal numbers and makes this an
  // exact test. NaN is within no tolerance, not even of itself.
  if (a.isNumber() && b.isNumber()) return std::fabs(a.asDouble() - b.asDouble()) <= tol;
  // The tolerance holds for each element on its own: with 1e-4, [1, 2] matches [1.00005, 2.00005].
  // Arrays of different lengths skip this branch and go to the plain == below.
  if (a.isArray() && b.isArray() && a.asArray().size() == b.asArray().size()) {
    for (std::size_t i = 0; i < a.asArray().size(); ++i)
      if (!NearlyEqual(a.asArray()[i], b.asArray()[i], tol)) return false;
    return true;
  }
  // Strings, objects and mixed kinds end here, so numbers inside an object get no tolerance.
  return a == b;
}

bool CompareValues(const Value& actual, const std::string& op, const Value& expected, double tol) {
  if (op == "==") return NearlyEqual(actual, expected, 0);
  if (op == "!=") return !NearlyEqual(actual, expected, 0);
  if (op == "~=") return NearlyEqual(actual, expected, tol);
  if (actual.isNumber() && expected.isNumber()) {
    const double x = actual.asDouble(), y = expected.asDouble();
    if (op == "<") return x < y;
    if (op == "<=") return x <= y;
    if (op == ">") return x > y;
    if (op == ">=") return x >= y;
  } else if (actual.isString() && expected.isString()) {
    // Strings order character by character, not by numeric value: the string "10" is less than
    // "9".
    const auto& x = actual.asString();
    const auto& y = expected.asString();
    if (op == "<") return x < y;
    if (op == "<=") return x <= y;
    if (op == ">") return x > y;
    if (op == ">=") return x >= y;
  }
  // An ordering operator gets this far only when the two kinds differ or cannot be ordered, such
  // as 3 < "a". Testing for it first keeps that error apart from a misspelt operator.
  if (op == "<" || op == "<=" || op == ">" || op == ">=")
    throw ConsoleError("\"" + op + "\" compares numbers or strings only");
  throw ConsoleError("unknown comparison \"" + op + "\" (== != < <= > >= ~=)");
}

// References in console values resolve at once against the open scene.
class LiveFieldContext : public FieldContext {
 public:
  explicit LiveFieldContext(World& w) : world_(w) {}
  void resolveObject(const std::string& path, std::function<void(SceneObject&)> assign) override {
    SceneObject* t = world_.FindIncludingInactive(path);
    if (!t) throw FieldError("no object \"" + path + "\"");
    // The assignment runs before this returns, so a command can read the new reference back at
    // once.
    assign(*t);
  }

 private:
  World& world_;
};

// a: TARGET PATH OP VALUE [TOL] starting at `at`
Value Compare(const Console& console, const Words& a, std::size_t at, bool& ok) {
  // Reads four words from `at` on without checking the count, so the caller must supply them. `ok`
  // is written only when nothing throws.
  SceneObject& o = console.ResolveTarget(a[at]);
  const Cursor c = console.ResolvePath(o, a[at + 1]);
  const Value actual = c.type->get(c.ptr);
  const std::string& op = a[at + 2];
  const Value expected = ParseArg(a[at + 3]);
  double tol = 1e-4;
  // A fifth word counts as TOL for ~= alone, and one that is not a number leaves 1e-4 in force.
  if (op == "~=" && a.size() > at + 4)
    tol = ParseArg(a[at + 4]).isNumber() ? ParseArg(a[at + 4]).asDouble() : tol;
  ok = CompareValues(actual, op, expected, tol);
  return actual;
}

}  // namespace

Value Get(Console& console, const Words& a) {
  SceneObject& o = console.ResolveTarget(a[1]);
  const Cursor c = console.ResolvePath(o, a[2]);
  return Value(Value::Object{{"value", c.type->get(c.ptr)}});
}

Value Set(Console& console, const Words& a) {
  SceneObject& o = console.ResolveTarget(a[1]);
  const Cursor c = console.ResolvePath(o, a[2]);
  LiveFieldContext ctx(console.engine().world());
  c.type->set(c.ptr, ParseArg(a[3]), ctx);
  // The answer is read back from the field, so it shows what the field now holds rather than the
  // word that was typed.
  return Value(Value::Object{{"value", c.type->get(c.ptr)}});
}

Value Call(Console& console, const Words& a) {
  SceneObject& o = console.ResolveTarget(a[1]);
  // The last dot splits the word: "A.B.Run" follows the path "A.B" and calls "Run".
  const auto dot = a[2].rfind('.');
  if (dot == std::string::npos) throw ConsoleError("name the operation as Component.Operation");
  const Cursor c = console.ResolvePath(o, a[2].substr(0, dot));
  const auto* type = dynamic_cast<const ComponentType*>(c.type);
  if (!type) throw ConsoleError("\"" + a[2].substr(0, dot) + "\" is not a component");
  const std::string opName = a[2].substr(dot + 1);
  const OperationInfo* op = type->members().operation(opName);
  if (!op) throw ConsoleError(type->name() + " has no operation \"" + opName + "\"");
  std::vector<Value> args;
  for (std::size_t i = 3; i < a.size(); ++i) args.push_back(ParseArg(a[i]));
  LiveFieldContext ctx(console.engine().world());
  Value result;
  try {
    result = op->invoke(c.ptr, args, ctx);
  } catch (const FieldError&) {
    // Passed on unchanged, while other exceptions are reworded below to name the operation.
    throw;
  } catch (const std::exception& ex) {
    throw ConsoleError(type->name() + "." + opName + " failed: " + ex.what());
  }
  return Value(Value::Object{{"result", result}});
}

Value Find(Console& console, const Words& a) {
  const ComponentType* t = ComponentRegistry::Instance().find(a[1]);
  if (!t) throw ConsoleError("unknown component type \"" + a[1] + "\"");
  Value::Array paths;
  for (Component* c : console.engine().world().AllActiveComponents())
    if (t->matches(*c)) {
      const std::string p = c->object().path();
      // Only the previous path is compared, so an object with several matching components is
      // listed once as long as they come one after another.
      if (paths.empty() || paths.back().asString() != p) paths.emplace_back(p);
    }
  return Value(Value::Object{{"objects", paths}});
}

Value Expect(Console& console, const Words& a) {
  bool ok = false;
  const Value actual = Compare(console, a, 1, ok);
  if (!ok)
    throw ConsoleError("expected " + a[2] + " " + a[3] + " " + a[4] + ", got " + ToJson(actual));
  return Value(Value::Object{{"ok", true}, {"value", actual}});
}

Value Wait(Console& console, const Words& a) {
  const int maxFrames = ParseCount(a.back(), "MAXFRAMES");
  // MAXFRAMES must come off first, or in `wait T P ~= 5 60` Compare would take 60 as the
  // tolerance.
  const Words cmp(a.begin(), a.end() - 1);
  for (int frames = 0;; ++frames) {
    bool ok = false;
    Value actual;
    try {
      actual = Compare(console, cmp, 1, ok);
    } catch (const FieldError&) {
      // A target that does not exist yet counts as not there yet, and its error gets out only on
      // the last try.
      if (frames >= maxFrames) throw;
    } catch (const ConsoleError&) {
      if (frames >= maxFrames) throw;
    }
    if (ok) return Value(Value::Object{{"ok", true}, {"frames", frames}, {"value", actual}});
    // The check comes before the step: MAXFRAMES 3 gives four checks and three steps, and 0 checks
    // once without running a frame.
    if (frames >= maxFrames)
      throw ConsoleError("waited " + std::to_string(maxFrames) + " frames for " + a[2] + " " +
                         a[3] + " " + a[4] + ", last " + ToJson(actual));
    console.StepFrames(1);
  }
}

}  // namespace hadal::commands

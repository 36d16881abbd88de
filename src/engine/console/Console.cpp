#include "engine/console/Console.h"

#include <cmath>
#include <stdexcept>

#include "engine/app/Engine.h"
#include "engine/core/JsonReader.h"
#include "engine/core/SceneStore.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace hadal {
namespace {

struct ConsoleError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Console values are JSON; a bare word is read as a string so `set X name Foo` works too.
// JSON that breaks the reader's limits (nested too deep, a key twice) is an error, not a word.
Value ParseArg(const std::string& s) {
  try {
    return ParseJson(s);
  } catch (const JsonLimitError& e) {
    throw ConsoleError(std::string("bad value: ") + e.what());
  } catch (const std::exception&) {
    return Value(s);
  }
}

int ParseCount(const std::string& s, const char* what) {
  int n = -1;
  try {
    std::size_t used = 0;
    n = std::stoi(s, &used);
    if (used != s.size() || n < 0) throw std::invalid_argument(s);
  } catch (const std::exception&) {
    throw ConsoleError(std::string(what) + " must be a whole number, got \"" + s + "\"");
  }
  if (n > kMaxConsoleFrames)
    throw ConsoleError(std::string(what) + " may be at most " + std::to_string(kMaxConsoleFrames) +
                       " frames, got " + s);
  return n;
}

void NeedArgs(const std::vector<std::string>& a, std::size_t n, const char* usage) {
  if (a.size() < n) throw ConsoleError(std::string("usage: ") + usage);
}

// Numbers compare by value whatever their JSON kind; arrays element by element.
bool NearlyEqual(const Value& a, const Value& b, double tol) {
  if (a.isNumber() && b.isNumber()) return std::fabs(a.asDouble() - b.asDouble()) <= tol;
  if (a.isArray() && b.isArray() && a.asArray().size() == b.asArray().size()) {
    for (std::size_t i = 0; i < a.asArray().size(); ++i)
      if (!NearlyEqual(a.asArray()[i], b.asArray()[i], tol)) return false;
    return true;
  }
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
    const auto& x = actual.asString();
    const auto& y = expected.asString();
    if (op == "<") return x < y;
    if (op == "<=") return x <= y;
    if (op == ">") return x > y;
    if (op == ">=") return x >= y;
  }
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
    assign(*t);
  }

 private:
  World& world_;
};

}  // namespace

namespace {
std::vector<Console::Extension>& Extensions() {
  static std::vector<Console::Extension> all;  // filled during static initialisation
  return all;
}
}  // namespace

bool Console::AddExtension(Extension install) {
  Extensions().push_back(std::move(install));
  return true;
}

Console::Console(Engine& engine, std::ostream& out)
    : engine_(engine), out_(out), stepFrame_([&engine] { engine.RunFrame(); }) {
  RegisterBuiltins();
  for (const Extension& install : Extensions()) install(*this, engine_);
}

std::vector<std::string> Console::Split(const std::string& line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size()) break;
    const std::size_t start = i;
    int depth = 0;
    bool inString = false;
    for (; i < line.size(); ++i) {
      const char c = line[i];
      if (inString) {
        if (c == '\\') {
          ++i;
        } else if (c == '"') {
          inString = false;
          if (depth == 0) {
            ++i;
            break;
          }
        }
        continue;
      }
      if (c == '"') {
        inString = true;
      } else if (c == '[' || c == '{') {
        ++depth;
      } else if (c == ']' || c == '}') {
        if (--depth == 0) {
          ++i;
          break;
        }
      } else if (depth == 0 && std::isspace(static_cast<unsigned char>(c))) {
        break;
      }
    }
    words.push_back(line.substr(start, i - start));
  }
  return words;
}

SceneObject& Console::ResolveTarget(const std::string& target) const {
  World& w = engine_.world();
  if (!target.empty() && target[0] == '@') {
    const std::string typeName = target.substr(1);
    const ComponentType* t = ComponentRegistry::Instance().find(typeName);
    if (!t) throw ConsoleError("unknown component type \"" + typeName + "\"");
    for (Component* c : w.AllActiveComponents())
      if (t->matches(*c)) return c->object();
    throw ConsoleError("no active object carries " + typeName);
  }
  SceneObject* o = w.FindIncludingInactive(target);
  if (!o) throw ConsoleError("no object \"" + target + "\"");
  return *o;
}

Cursor Console::ResolvePath(SceneObject& object, const std::string& path) const {
  Cursor cur{&object, &SceneObjectDesc()};
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t dot = path.find('.', start);
    const std::string step = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (step.empty()) throw FieldError("empty step in path \"" + path + "\"");
    cur = cur.type->step(cur.ptr, step);
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return cur;
}

void Console::StepFrames(int n) {
  for (int i = 0; i < n && !engine_.services().app->quitRequested(); ++i) stepFrame_();
}

Value Console::Compare(const std::vector<std::string>& a, std::size_t at, bool& ok) const {
  // a: TARGET PATH OP VALUE [TOL] starting at `at`
  SceneObject& o = ResolveTarget(a[at]);
  const Cursor c = ResolvePath(o, a[at + 1]);
  const Value actual = c.type->get(c.ptr);
  const std::string& op = a[at + 2];
  const Value expected = ParseArg(a[at + 3]);
  double tol = 1e-4;
  if (op == "~=" && a.size() > at + 4) tol = ParseArg(a[at + 4]).isNumber() ? ParseArg(a[at + 4]).asDouble() : tol;
  ok = CompareValues(actual, op, expected, tol);
  return actual;
}

void Console::RegisterBuiltins() {
  Engine& e = engine_;
  commands_["load"] = [&e](const std::vector<std::string>& a) {
    NeedArgs(a, 2, "load SCENE");
    if (!e.world().scenes().HasScene(a[1])) throw ConsoleError("no scene named \"" + a[1] + "\"");
    e.world().LoadScene(a[1]);
    e.RunFrame();
    // A scene file that cannot be built leaves the old scene open and says why in the log.
    if (e.world().activeSceneName() != a[1])
      throw ConsoleError("scene \"" + a[1] + "\" did not load (see log)");
    return Value(Value::Object{{"scene", e.world().activeSceneName()}});
  };
  commands_["step"] = [this](const std::vector<std::string>& a) {
    const int n = a.size() > 1 ? ParseCount(a[1], "N") : 1;
    StepFrames(n);
    return Value(Value::Object{{"frames", n}});
  };
  auto input = [&e]() -> IInput& { return *e.services().input; };
  commands_["press"] = [input](const std::vector<std::string>& a) {
    NeedArgs(a, 2, "press ACTION");
    input().ScriptSetButton(a[1], true);
    return Value(Value::Object{{"pressed", a[1]}});
  };
  commands_["release"] = [input](const std::vector<std::string>& a) {
    NeedArgs(a, 2, "release ACTION");
    input().ScriptSetButton(a[1], false);
    return Value(Value::Object{{"released", a[1]}});
  };
  commands_["tap"] = [this, input](const std::vector<std::string>& a) {
    NeedArgs(a, 2, "tap ACTION");
    input().ScriptSetButton(a[1], true);
    StepFrames(1);
    input().ScriptSetButton(a[1], false);
    return Value(Value::Object{{"tapped", a[1]}});
  };
  commands_["hold"] = [this, input](const std::vector<std::string>& a) {
    NeedArgs(a, 3, "hold ACTION N");
    const int n = ParseCount(a[2], "N");
    input().ScriptSetButton(a[1], true);
    StepFrames(n);
    input().ScriptSetButton(a[1], false);
    return Value(Value::Object{{"held", a[1]}, {"frames", n}});
  };
  commands_["axis"] = [input](const std::vector<std::string>& a) {
    NeedArgs(a, 3, "axis ACTION VALUE");
    const Value v = ParseArg(a[2]);
    if (!v.isNumber()) throw ConsoleError("an axis value is a number");
    input().ScriptSetAxis(a[1], static_cast<float>(v.asDouble()));
    return Value(Value::Object{{"axis", a[1]}, {"value", v}});
  };
  commands_["get"] = [this](const std::vector<std::string>& a) {
    NeedArgs(a, 3, "get TARGET PATH");
    SceneObject& o = ResolveTarget(a[1]);
    const Cursor c = ResolvePath(o, a[2]);
    return Value(Value::Object{{"value", c.type->get(c.ptr)}});
  };
  commands_["set"] = [this](const std::vector<std::string>& a) {
    NeedArgs(a, 4, "set TARGET PATH VALUE");
    SceneObject& o = ResolveTarget(a[1]);
    const Cursor c = ResolvePath(o, a[2]);
    LiveFieldContext ctx(engine_.world());
    c.type->set(c.ptr, ParseArg(a[3]), ctx);
    return Value(Value::Object{{"value", c.type->get(c.ptr)}});
  };
  commands_["call"] = [this](const std::vector<std::string>& a) {
    NeedArgs(a, 3, "call TARGET Component.Operation [ARG ...]");
    SceneObject& o = ResolveTarget(a[1]);
    const auto dot = a[2].rfind('.');
    if (dot == std::string::npos) throw ConsoleError("name the operation as Component.Operation");
    const Cursor c = ResolvePath(o, a[2].substr(0, dot));
    const auto* type = dynamic_cast<const ComponentType*>(c.type);
    if (!type) throw ConsoleError("\"" + a[2].substr(0, dot) + "\" is not a component");
    const std::string opName = a[2].substr(dot + 1);
    const OperationInfo* op = type->members().operation(opName);
    if (!op) throw ConsoleError(type->name() + " has no operation \"" + opName + "\"");
    std::vector<Value> args;
    for (std::size_t i = 3; i < a.size(); ++i) args.push_back(ParseArg(a[i]));
    LiveFieldContext ctx(engine_.world());
    Value result;
    try {
      result = op->invoke(c.ptr, args, ctx);
    } catch (const FieldError&) {
      throw;
    } catch (const std::exception& ex) {
      throw ConsoleError(type->name() + "." + opName + " failed: " + ex.what());
    }
    return Value(Value::Object{{"result", result}});
  };
  commands_["expect"] = [this](const std::vector<std::string>& a) {
    NeedArgs(a, 5, "expect TARGET PATH OP VALUE [TOLERANCE]");
    bool ok = false;
    const Value actual = Compare(a, 1, ok);
    if (!ok)
      throw ConsoleError("expected " + a[2] + " " + a[3] + " " + a[4] + ", got " + ToJson(actual));
    return Value(Value::Object{{"ok", true}, {"value", actual}});
  };
  commands_["wait"] = [this](const std::vector<std::string>& a) {
    NeedArgs(a, 6, "wait TARGET PATH OP VALUE [TOLERANCE] MAXFRAMES");
    const int maxFrames = ParseCount(a.back(), "MAXFRAMES");
    std::vector<std::string> cmp(a.begin(), a.end() - 1);
    for (int frames = 0;; ++frames) {
      bool ok = false;
      Value actual;
      try {
        actual = Compare(cmp, 1, ok);
      } catch (const FieldError&) {
        if (frames >= maxFrames) throw;
      } catch (const ConsoleError&) {
        if (frames >= maxFrames) throw;
      }
      if (ok) return Value(Value::Object{{"ok", true}, {"frames", frames}, {"value", actual}});
      if (frames >= maxFrames)
        throw ConsoleError("waited " + std::to_string(maxFrames) + " frames for " + a[2] + " " +
                           a[3] + " " + a[4] + ", last " + ToJson(actual));
      StepFrames(1);
    }
  };
  commands_["scene"] = [&e](const std::vector<std::string>&) {
    return Value(Value::Object{{"scene", e.world().activeSceneName()},
                               {"index", e.world().activeSceneIndex()}});
  };
  commands_["find"] = [&e](const std::vector<std::string>& a) {
    NeedArgs(a, 2, "find TYPE");
    const ComponentType* t = ComponentRegistry::Instance().find(a[1]);
    if (!t) throw ConsoleError("unknown component type \"" + a[1] + "\"");
    Value::Array paths;
    for (Component* c : e.world().AllActiveComponents())
      if (t->matches(*c)) {
        const std::string p = c->object().path();
        if (paths.empty() || paths.back().asString() != p) paths.emplace_back(p);
      }
    return Value(Value::Object{{"objects", paths}});
  };
  commands_["prefs"] = [&e](const std::vector<std::string>& a) {
    NeedArgs(a, 3, "prefs get KEY | prefs set KEY VALUE");
    IPreferenceStore& p = *e.services().prefs;
    if (a[1] == "get") {
      return Value(Value::Object{{"key", a[2]},
                                 {"value", p.HasKey(a[2]) ? Value(p.GetString(a[2])) : Value()}});
    }
    if (a[1] == "set") {
      NeedArgs(a, 4, "prefs set KEY VALUE");
      const Value v = ParseArg(a[3]);
      p.SetString(a[2], v.isString() ? v.asString() : ToJson(v));
      p.Save();
      return Value(Value::Object{{"key", a[2]}, {"value", p.GetString(a[2])}});
    }
    throw ConsoleError("usage: prefs get KEY | prefs set KEY VALUE");
  };
  commands_["log"] = [&e](const std::vector<std::string>&) {
    Value::Array lines;
    for (auto& l : e.services().log->TakeRecent()) lines.emplace_back(std::move(l));
    return Value(Value::Object{{"log", lines}});
  };
  commands_["quit"] = [this](const std::vector<std::string>&) {
    quit_ = true;
    return Value(Value::Object{{"quit", true}});
  };
}

bool Console::Execute(const std::string& rawLine) {
  ++lineNo_;
  std::string line = rawLine;
  // A # outside a string starts a comment.
  bool inString = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\' && inString) {
      ++i;
    } else if (line[i] == '"') {
      inString = !inString;
    } else if (line[i] == '#' && !inString) {
      line.resize(i);
      break;
    }
  }
  const auto words = Split(line);
  if (words.empty()) return !quit_;
  Value answer;
  try {
    auto it = commands_.find(words[0]);
    if (it == commands_.end()) throw ConsoleError("unknown command \"" + words[0] + "\"");
    answer = it->second(words);
    answer.asObject().insert(answer.asObject().begin(), {"cmd", words[0]});
  } catch (const std::exception& ex) {
    failed_ = true;
    answer = Value::Object{{"line", lineNo_}, {"cmd", words[0]}, {"error", ex.what()}};
  }
  out_ << ToJson(answer) << '\n' << std::flush;
  return !quit_;
}

int Console::RunScript(std::istream& in) {
  std::string line;
  while (!quit_ && std::getline(in, line)) {
    if (!Execute(line)) break;
    if (engine_.services().app->quitRequested()) break;
  }
  return failed_ ? 1 : 0;
}

}  // namespace hadal

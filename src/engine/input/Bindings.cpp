/*
 * Reads the bindings file into the plain lists the input code works from, and translates the
 * file's names into SDL codes. Load tries the user's file and then the shipped one, handing each
 * text to Parse, which checks it strictly and throws BindingsError at the first problem, so a
 * half-read file never gets out. Within Parse the actions come before the categories, because each
 * binding looks up its action by name and stores the index. The byAction lists are built last,
 * once the positions of the bindings are final.
 */
#include "engine/input/Bindings.h"

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_mouse.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "engine/core/FileText.h"
#include "engine/core/JsonDocument.h"
#include "platform/Log.h"

namespace hadal {

using nlohmann::json;

// SDL wants a terminated C string, which a string_view need not be, so the name is copied first.
// Unknown names give -1, as in the other lookups here, and callers test for a negative code.
int KeyCodeFromName(std::string_view name) {
  const SDL_Scancode code = SDL_GetScancodeFromName(std::string(name).c_str());
  return code == SDL_SCANCODE_UNKNOWN ? -1 : static_cast<int>(code);
}

// Game-controller buttons by SDL's names ("a", "dpleft", "start"), plus the compass names that
// do not depend on a pad's printed letters.
int ControllerButtonFromName(std::string_view name) {
  // std::less<> lets find take the string_view directly, without building a string for the lookup.
  // A compass name is turned into SDL's letter name, so "south" and "a" give the same code; any
  // other name goes to SDL as it stands.
  static const std::map<std::string, std::string, std::less<>> kCompass = {
      {"south", "a"}, {"east", "b"}, {"west", "x"}, {"north", "y"}};
  auto it = kCompass.find(name);
  const std::string sdlName = it == kCompass.end() ? std::string(name) : it->second;
  const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(sdlName.c_str());
  return b == SDL_CONTROLLER_BUTTON_INVALID ? -1 : static_cast<int>(b);
}

int ControllerAxisFromName(std::string_view name) {
  const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(std::string(name).c_str());
  return a == SDL_CONTROLLER_AXIS_INVALID ? -1 : static_cast<int>(a);
}

namespace {

// The bindings file's names of the mouse buttons, in both directions.
constexpr std::pair<const char*, int> kMouseButtons[] = {{"left", SDL_BUTTON_LEFT},
                                                         {"middle", SDL_BUTTON_MIDDLE},
                                                         {"right", SDL_BUTTON_RIGHT},
                                                         {"x1", SDL_BUTTON_X1},
                                                         {"x2", SDL_BUTTON_X2}};

}  // namespace

int MouseButtonFromName(std::string_view name) {
  for (const auto& [text, button] : kMouseButtons)
    if (name == text) return button;
  return -1;
}

// Gives null for a button outside the table, so the result needs a test before it becomes a
// string. The pointer is to a literal and stays valid for the whole run.
const char* MouseButtonName(int button) {
  for (const auto& [text, code] : kMouseButtons)
    if (code == button) return text;
  return nullptr;
}

namespace {

const char* const kSourceKeys[] = {
    "key", "mouseButton", "mouseAxis", "controllerButton", "controllerAxis", "touch"};

// Never returns, which is why callers go on to use a value straight after a failed check without
// an else. The where text is the path inside the file, such as categories[0].bindings[3].key.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw BindingsError(where + ": " + what);
}

// The reference points into the object passed in and is good only as long as that object lives.
const json& Member(const json& o, const char* name, const std::string& where) {
  auto it = o.find(name);
  if (it == o.end()) Fail(where, std::string("\"") + name + "\" is missing");
  return *it;
}

std::string String(const json& v, const std::string& where) {
  if (!v.is_string()) Fail(where, "expected a string, got " + v.dump());
  return v.get<std::string>();
}

float Number(const json& v, const std::string& where) {
  if (!v.is_number()) Fail(where, "expected a number, got " + v.dump());
  const double d = v.get<double>();
  // Written as a negated comparison so that a NaN, which fails every comparison, is refused along
  // with numbers beyond a billion either way.
  if (!(std::fabs(d) <= 1e9)) Fail(where, "the number " + v.dump() + " is out of range");
  return static_cast<float>(d);
}

bool Bool(const json& v, const std::string& where) {
  if (!v.is_boolean()) Fail(where, "expected true or false, got " + v.dump());
  return v.get<bool>();
}

int MouseAxisCode(const std::string& name) {
  if (name == "x") return static_cast<int>(MouseAxis::X);
  if (name == "y") return static_cast<int>(MouseAxis::Y);
  if (name == "wheel") return static_cast<int>(MouseAxis::Wheel);
  return -1;
}

// Fills the source of one binding from its one source member.
void ParseSource(const json& b, Binding& out, const std::string& where) {
  int found = 0;
  // Counts the source members present: none gives 0 and a key beside a touch control gives 2, and
  // both are refused. With exactly one left, the final else below can only be touch.
  for (const char* key : kSourceKeys) found += b.contains(key) ? 1 : 0;
  if (found != 1)
    Fail(where,
         "a binding needs exactly one of key, mouseButton, mouseAxis, controllerButton, "
         "controllerAxis, touch");
  if (b.contains("key")) {
    const std::string name = String(b["key"], where + ".key");
    out.source = BindingSource::Key;
    out.code = KeyCodeFromName(name);
    if (out.code < 0) Fail(where, "unknown key \"" + name + "\"");
  } else if (b.contains("mouseButton")) {
    const std::string name = String(b["mouseButton"], where + ".mouseButton");
    out.source = BindingSource::MouseButton;
    out.code = MouseButtonFromName(name);
    if (out.code < 0)
      Fail(where, "unknown mouse button \"" + name + "\" (left, middle, right, x1, x2)");
  } else if (b.contains("mouseAxis")) {
    const std::string name = String(b["mouseAxis"], where + ".mouseAxis");
    out.source = BindingSource::MouseAxis;
    out.code = MouseAxisCode(name);
    if (out.code < 0) Fail(where, "unknown mouse axis \"" + name + "\" (x, y, wheel)");
  } else if (b.contains("controllerButton")) {
    const std::string name = String(b["controllerButton"], where + ".controllerButton");
    out.source = BindingSource::ControllerButton;
    out.code = ControllerButtonFromName(name);
    if (out.code < 0) Fail(where, "unknown controller button \"" + name + "\"");
  } else if (b.contains("controllerAxis")) {
    const std::string name = String(b["controllerAxis"], where + ".controllerAxis");
    out.source = BindingSource::ControllerAxis;
    out.code = ControllerAxisFromName(name);
    if (out.code < 0) Fail(where, "unknown controller axis \"" + name + "\"");
  } else {
    out.source = BindingSource::Touch;
    out.control = String(b["touch"], where + ".touch");
    // The axis is optional; without it touchAxis keeps the value a new Binding has.
    if (b.contains("axis")) {
      const std::string axis = String(b["axis"], where + ".axis");
      if (axis != "x" && axis != "y") Fail(where, "a touch axis is \"x\" or \"y\"");
      out.touchAxis = axis == "x" ? 0 : 1;
    }
  }
}

// Refuses members it does not know, so a misspelt "scael" is reported instead of being ignored and
// leaving the binding at its usual scale.
Binding ParseBinding(const json& b, const Bindings& file, int category, const std::string& where) {
  if (!b.is_object()) Fail(where, "a binding is an object");
  for (const auto& [key, value] : b.items()) {
    const bool known =
        key == "action" || key == "scale" || key == "axis" ||
        std::find(std::begin(kSourceKeys), std::end(kSourceKeys), key) != std::end(kSourceKeys);
    if (!known) Fail(where, "unknown member \"" + key + "\"");
  }
  Binding out;
  out.category = category;
  const std::string action = String(Member(b, "action", where), where + ".action");
  // The index into the action list is stored, not the name, so the actions must be complete before
  // any binding is parsed.
  out.action = file.FindAction(action);
  if (out.action < 0) Fail(where, "the action \"" + action + "\" is not listed under \"actions\"");
  ParseSource(b, out, where);
  // The member check above lets "axis" through for any binding; only now that the source is known
  // can it be refused for the others.
  if (b.contains("axis") && out.source != BindingSource::Touch)
    Fail(where, "\"axis\" belongs to touch bindings");
  if (b.contains("scale")) out.scale = Number(b["scale"], where + ".scale");
  return out;
}

void ParseActions(const json& actions, Bindings& out) {
  if (!actions.is_object()) Fail("actions", "expected an object of action names and kinds");
  // A plain nlohmann json object iterates in key order, so action indices follow the alphabet and
  // not the order in the file. Nothing should count on an action's index staying the same once
  // names are added.
  for (const auto& [name, kind] : actions.items()) {
    const std::string k = String(kind, "actions." + name);
    if (k != "button" && k != "axis")
      Fail("actions." + name, "the kind is \"button\" or \"axis\", not \"" + k + "\"");
    out.actions.push_back({name, k == "button" ? ActionKind::Button : ActionKind::Axis});
  }
}

void ParseCategories(const json& categories, Bindings& out) {
  if (!categories.is_array()) Fail("categories", "expected an array");
  for (std::size_t i = 0; i < categories.size(); ++i) {
    const std::string where = "categories[" + std::to_string(i) + "]";
    const json& c = categories[i];
    if (!c.is_object()) Fail(where, "a category is an object");
    CategoryDef def;
    const json& id = Member(c, "id", where);
    if (!id.is_number_integer()) Fail(where + ".id", "expected a whole number");
    // Tested as 64 bits before narrowing to int, so a large id cannot wrap into a valid one. An
    // unsigned value too big even for 64 signed bits turns negative and is refused as well.
    if (id.get<std::int64_t>() < 0 || id.get<std::int64_t>() > 1000000)
      Fail(where + ".id", "a whole number from 0 to 1000000");
    def.id = static_cast<int>(id.get<std::int64_t>());
    // Bindings refer to their category by id, so two categories sharing one could not be told
    // apart afterwards.
    for (const auto& other : out.categories)
      if (other.id == def.id)
        Fail(where, "category " + std::to_string(def.id) + " is listed twice");
    if (c.contains("name")) def.name = String(c["name"], where + ".name");
    if (c.contains("enabledAtStart"))
      def.enabledAtStart = Bool(c["enabledAtStart"], where + ".enabledAtStart");
    const json& list = Member(c, "bindings", where);
    if (!list.is_array()) Fail(where + ".bindings", "expected an array");
    for (std::size_t j = 0; j < list.size(); ++j)
      out.bindings.push_back(
          ParseBinding(list[j], out, def.id, where + ".bindings[" + std::to_string(j) + "]"));
    // Added after its bindings are read; they carry the id itself and not a position in this list,
    // so the order does not matter to them.
    out.categories.push_back(def);
  }
}

// Turns a failed read into the same exception as a failed parse, so that one catch in Load covers
// both.
std::string ReadFile(const std::string& path) {
  try {
    return ReadDataFile(path);
  } catch (const FileTextError& e) {
    throw BindingsError(e.what());
  }
}

}  // namespace

// Searches from the start and compares exactly, case included. The result is the index that
// Binding::action and byAction use, or -1.
int Bindings::FindAction(std::string_view name) const {
  for (std::size_t i = 0; i < actions.size(); ++i)
    if (actions[i].name == name) return static_cast<int>(i);
  return -1;
}

Bindings Bindings::Parse(std::string_view text) {
  json root;
  try {
    root = ParseJsonDocument(text);
  } catch (const std::runtime_error& e) {
    throw BindingsError(e.what());
  }
  if (!root.is_object()) throw BindingsError("the file is not a JSON object");
  for (const auto& [key, value] : root.items())
    if (key != "actions" && key != "categories" && key != "stickDeadZone" &&
        key != "triggerDeadZone" && key != "autoAssignControllers")
      throw BindingsError("unknown member \"" + key + "\"");
  Bindings out;
  if (root.contains("stickDeadZone"))
    out.stickDeadZone = Number(root["stickDeadZone"], "stickDeadZone");
  if (root.contains("triggerDeadZone"))
    out.triggerDeadZone = Number(root["triggerDeadZone"], "triggerDeadZone");
  // A dead zone of 1 would swallow the whole travel of a stick or trigger, so 1 is shut out while
  // 0, no dead zone, is allowed.
  if (out.stickDeadZone < 0 || out.stickDeadZone >= 1 || out.triggerDeadZone < 0 ||
      out.triggerDeadZone >= 1)
    throw BindingsError("dead zones lie in [0, 1)");
  if (root.contains("autoAssignControllers"))
    out.autoAssignControllers = Bool(root["autoAssignControllers"], "autoAssignControllers");
  ParseActions(Member(root, "actions", "the file"), out);
  ParseCategories(Member(root, "categories", "the file"), out);
  // Sized by the actions and not the bindings, so an action nobody bound still has an entry, an
  // empty one. The positions go stale as soon as the bindings list is edited.
  out.byAction.resize(out.actions.size());
  for (std::size_t i = 0; i < out.bindings.size(); ++i)
    out.byAction[out.bindings[i].action].push_back(static_cast<int>(i));
  return out;
}

// Does not let a BindingsError out: each failure is logged if there is a log, and the next choice
// is tried. Both log and source may be null.
Bindings Bindings::Load(ILog* log, const std::string& shippedPath, const std::string& userPath,
                        std::string* source) {
  auto report = [log](const std::string& line) {
    if (log) log->Write(LogLevel::Error, line);
  };
  auto use = [source](const std::string& path) {
    if (source) *source = path;
  };
  // With an error code exists does not throw; a path that cannot be examined counts as absent, and
  // the shipped file is used without a report.
  std::error_code ec;
  if (!userPath.empty() && std::filesystem::exists(userPath, ec)) {
    try {
      Bindings b = Parse(ReadFile(userPath));
      // Set only after the parse succeeded, so source names the file the returned bindings really
      // came from.
      use(userPath);
      return b;
    } catch (const BindingsError& e) {
      report("input bindings " + userPath + ": " + e.what() +
             "; using the shipped bindings (the file is left as it is until a binding is changed "
             "on the controls page)");
    }
  }
  try {
    Bindings b = Parse(ReadFile(shippedPath));
    use(shippedPath);
    return b;
  } catch (const BindingsError& e) {
    report("input bindings " + shippedPath + ": " + e.what() + "; only scripted input works");
  }
  // An empty source tells the caller that neither file could be used; the bindings returned then
  // have no actions, so FindAction gives -1 for every name.
  use("");
  return Bindings{};
}

}  // namespace hadal

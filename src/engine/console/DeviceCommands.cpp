// The devices: keys, mouse buttons and the buttons of the game controller player 0 holds, by
// the names the bindings file uses; pretend controllers plugged in and out; map categories.
//   physical press|release|tap DEVICE NAME     DEVICE: key, mouse or pad
//   physical hold DEVICE NAME N
//   physical axis pad NAME VALUE | physical motion DX DY | physical wheel STEPS
//   physical touch down|move FINGER X Y | physical touch up FINGER
//   physical pointer down|move|up ID X Y
//   connect [NAME] | disconnect ID
//   category N [on|off | is on|off]
// A physical press goes in where the SDL bridge puts a real one, so the bindings and the map
// categories decide what it does: one key bound in two switched-on categories fires both
// actions, exactly as it does under a player's finger. The hot-plug events and categories are
// the same that real devices and game code drive.
#include "engine/app/Engine.h"
#include "engine/console/Commands.h"
#include "engine/console/Console.h"
#include "engine/input/BindingEditor.h"
#include "engine/input/Bindings.h"
#include "engine/input/InputService.h"
#include "platform/Services.h"
#include "platform/Ui.h"

namespace hadal::commands {
namespace {

InputService& Service(Engine& engine) {
  auto* s = dynamic_cast<InputService*>(engine.services().input);
  if (!s) throw ConsoleError("this input service has no devices");
  return *s;
}

bool OnOff(const std::string& s) {
  if (s != "on" && s != "off") throw ConsoleError("say on or off, not \"" + s + "\"");
  return s == "on";
}

struct Device {
  std::string kind;  // key, mouse, pad
  std::string name;
  int code = -1;
  int pad = -1;  // the controller a pad button belongs to
};

Device Find(Engine& engine, const std::string& kind, const std::string& word) {
  Device d{kind, ParseText(word)};
  if (kind == "key") {
    d.code = KeyCodeFromName(d.name);
    if (d.code < 0) throw ConsoleError("unknown key \"" + d.name + "\"");
  } else if (kind == "mouse") {
    d.code = MouseButtonFromName(d.name);
    if (d.code < 0)
      throw ConsoleError("unknown mouse button \"" + d.name + "\" (left, middle, right, x1, x2)");
  } else if (kind == "pad") {
    d.code = ControllerButtonFromName(d.name);
    if (d.code < 0) throw ConsoleError("unknown controller button \"" + d.name + "\"");
    IInputPlayer& player = engine.services().input->GetPlayer(0);
    for (const ControllerEvent& c : Service(engine).connectedControllers())
      if (player.HasController(ControllerType::Joystick, c.controllerId)) {
        d.pad = c.controllerId;
        break;
      }
    if (d.pad < 0)
      throw ConsoleError("input player 0 holds no game controller (plug one in with connect)");
  } else {
    throw ConsoleError("unknown device \"" + kind + "\" (key, mouse or pad)");
  }
  return d;
}

void Set(InputService& input, const Device& d, bool down) {
  if (d.kind == "key") {
    input.SetKey(d.code, down);
  } else if (d.kind == "mouse") {
    input.SetMouseButton(d.code, down);
  } else {
    input.SetControllerButton(d.pad, d.code, down);
  }
}

float Number(const std::string& s, const char* what) {
  const Value v = ParseArg(s);
  if (!v.isNumber()) throw ConsoleError(std::string(what) + " is a number, got \"" + s + "\"");
  return static_cast<float>(v.asDouble());
}

int PadOfPlayer0(Engine& engine) {
  IInputPlayer& player = engine.services().input->GetPlayer(0);
  for (const ControllerEvent& c : Service(engine).connectedControllers())
    if (player.HasController(ControllerType::Joystick, c.controllerId)) return c.controllerId;
  throw ConsoleError("input player 0 holds no game controller (plug one in with connect)");
}

// The analog side and the fingers: what a recording of a player's hands holds besides keys and
// buttons.
Value Analog(Console& console, const Words& a) {
  Engine& engine = console.engine();
  InputService& input = Service(engine);
  const std::string& verb = a[1];
  if (verb == "axis") {
    if (a.size() != 5 || a[2] != "pad") BadUsage(a);
    const std::string name = ParseText(a[3]);
    const int axis = ControllerAxisFromName(name);
    if (axis < 0) throw ConsoleError("unknown controller axis \"" + name + "\"");
    const float v = Number(a[4], "VALUE");
    const int pad = PadOfPlayer0(engine);
    input.SetControllerAxis(pad, axis, v);
    return Value(
        Value::Object{{"device", "pad"}, {"name", name}, {"controller", pad}, {"value", v}});
  }
  if (verb == "motion") {
    if (a.size() != 4) BadUsage(a);
    const Vec2 d{Number(a[2], "DX"), Number(a[3], "DY")};
    input.AddMouseMotion(d);
    return Value(Value::Object{{"motion", Value::Array{Value(double{d.x}), Value(double{d.y})}}});
  }
  if (verb == "wheel") {
    if (a.size() != 3) BadUsage(a);
    const float steps = Number(a[2], "STEPS");
    input.AddMouseWheel(steps);
    return Value(Value::Object{{"wheel", steps}});
  }
  const bool touch = verb == "touch";
  if (a.size() < 4) BadUsage(a);
  const std::string& how = a[2];
  if (how != "down" && how != "move" && how != "up") BadUsage(a);
  const int id = ParseWhole(a[3], touch ? "FINGER" : "ID");
  const bool needsPlace = !touch || how != "up";
  if (a.size() != (needsPlace ? 6u : 4u)) BadUsage(a);
  const Vec2 at = needsPlace ? Vec2{Number(a[4], "X"), Number(a[5], "Y")} : Vec2{};
  if (touch) {
    if (how == "down") input.TouchDown(id, at);
    if (how == "move") input.TouchMove(id, at);
    if (how == "up") input.TouchUp(id);
  } else {
    IUiBackend* ui = engine.backends().ui;
    if (!ui) throw ConsoleError("this engine has no UI to point at");
    World& world = engine.world();
    if (how == "down") ui->PointerDown(world, id, at);
    if (how == "move") ui->PointerMove(world, id, at);
    if (how == "up") ui->PointerUp(world, id, at);
  }
  return Value(Value::Object{{verb, how}, {"id", id}});
}

}  // namespace

Value Physical(Console& console, const Words& a) {
  Engine& engine = console.engine();
  if (a.size() >= 2 && (a[1] == "axis" || a[1] == "motion" || a[1] == "wheel" || a[1] == "touch" ||
                        a[1] == "pointer"))
    return Analog(console, a);
  if (a.size() < 4) BadUsage(a);
  const std::string& verb = a[1];
  const bool hold = verb == "hold";
  if (hold ? a.size() != 5 : a.size() != 4) BadUsage(a);
  if (!hold && verb != "press" && verb != "release" && verb != "tap") BadUsage(a);
  const Device d = Find(engine, a[2], a[3]);
  const int frames = hold ? ParseCount(a[4], "N") : 0;
  InputService& input = Service(engine);
  Value::Object answer{{"device", d.kind}, {"name", d.name}};
  if (d.pad >= 0) answer.emplace_back("controller", d.pad);
  if (verb == "press") {
    Set(input, d, true);
    answer.emplace_back("pressed", true);
  } else if (verb == "release") {
    Set(input, d, false);
    answer.emplace_back("released", true);
  } else {
    Set(input, d, true);
    console.StepFrames(hold ? frames : 1);
    Set(input, d, false);
    answer.emplace_back(hold ? "held" : "tapped", true);
    if (hold) answer.emplace_back("frames", frames);
  }
  return Value(answer);
}

Value Connect(Console& console, const Words& a) {
  Engine& engine = console.engine();
  const std::string name = a.size() > 1 ? ParseText(a[1]) : "scripted pad";
  const std::string type = a.size() > 2 ? ParseText(a[2]) : "generic";
  const int sdlType = PadTypeFromName(type);
  if (sdlType < 0)
    throw ConsoleError("unknown controller type \"" + type +
                       "\" (xbox, playstation, switch or generic)");
  InputService& input = Service(engine);
  const int id = console.NextScriptedPad();
  const PadLabels labels = LabelsForPadType(sdlType);
  input.ConnectController(id, name, labels);
  const bool assigned =
      engine.services().input->GetPlayer(0).HasController(ControllerType::Joystick, id);
  return Value(Value::Object{{"controller", id},
                             {"name", name},
                             {"type", type},
                             {"labels", labels == PadLabels::Shapes ? "shapes" : "letters"},
                             {"player0", assigned}});
}

Value Disconnect(Console& console, const Words& a) {
  const int id = ParseWhole(a[1], "ID");
  InputService& input = Service(console.engine());
  bool known = false;
  for (const auto& c : input.connectedControllers()) known = known || c.controllerId == id;
  if (!known) throw ConsoleError("no controller " + a[1] + " is plugged in");
  input.DisconnectController(id);
  return Value(Value::Object{{"disconnected", id}});
}

Value Category(Console& console, const Words& a) {
  const int n = ParseWhole(a[1], "N");
  IInputPlayer& player = console.engine().services().input->GetPlayer(0);
  if (a.size() == 3) player.SetCategoryEnabled(n, OnOff(a[2]));
  if (a.size() == 4) {
    if (a[2] != "is") BadUsage(a);
    if (player.IsCategoryEnabled(n) != OnOff(a[3]))
      throw ConsoleError("category " + a[1] + " is " +
                         (player.IsCategoryEnabled(n) ? "on" : "off"));
  }
  return Value(Value::Object{{"category", n}, {"enabled", player.IsCategoryEnabled(n)}});
}

}  // namespace hadal::commands

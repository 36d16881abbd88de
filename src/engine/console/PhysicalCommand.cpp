// The console's hands on the real devices: keys, mouse buttons and the buttons of the game
// controller player 0 holds, by the names the bindings file uses.
//   physical press|release|tap DEVICE NAME     DEVICE: key, mouse or pad
//   physical hold DEVICE NAME N
// A press goes in where the SDL bridge puts a real one, so the bindings and the map categories
// decide what it does: one key bound in two switched-on categories fires both actions, exactly
// as it does under a player's finger.
#include <stdexcept>

#include "engine/app/Engine.h"
#include "engine/console/Console.h"
#include "engine/input/Bindings.h"
#include "engine/input/InputService.h"
#include "platform/Services.h"

namespace hadal {
namespace {

struct Device {
  std::string kind;  // key, mouse, pad
  std::string name;
  int code = -1;
  int pad = -1;  // the controller a pad button belongs to
};

// A word or a quoted JSON string ("Left Shift").
std::string Text(const std::string& s) {
  if (s.size() >= 2 && s.front() == '"') {
    const Value v = ParseJson(s);
    if (v.isString()) return v.asString();
  }
  return s;
}

InputService& Service(Engine& engine) {
  auto* s = dynamic_cast<InputService*>(engine.services().input);
  if (!s) throw std::runtime_error("this input service has no devices to press");
  return *s;
}

Device Find(Engine& engine, const std::string& kind, const std::string& word) {
  Device d{kind, Text(word)};
  if (kind == "key") {
    d.code = KeyCodeFromName(d.name);
    if (d.code < 0) throw std::runtime_error("unknown key \"" + d.name + "\"");
  } else if (kind == "mouse") {
    d.code = MouseButtonFromName(d.name);
    if (d.code < 0)
      throw std::runtime_error("unknown mouse button \"" + d.name +
                               "\" (left, middle, right, x1, x2)");
  } else if (kind == "pad") {
    d.code = ControllerButtonFromName(d.name);
    if (d.code < 0) throw std::runtime_error("unknown controller button \"" + d.name + "\"");
    IInputPlayer& player = engine.services().input->GetPlayer(0);
    for (const ControllerEvent& c : Service(engine).connectedControllers())
      if (player.HasController(ControllerType::Joystick, c.controllerId)) {
        d.pad = c.controllerId;
        break;
      }
    if (d.pad < 0)
      throw std::runtime_error(
          "input player 0 holds no game controller (plug one in with connect)");
  } else {
    throw std::runtime_error("unknown device \"" + kind + "\" (key, mouse or pad)");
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

int Frames(const std::string& s) {
  std::size_t used = 0;
  int n = -1;
  try {
    n = std::stoi(s, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (s.empty() || used != s.size() || n < 0)
    throw std::runtime_error("N must be a whole number, got \"" + s + "\"");
  return n;
}

constexpr const char* kUsage =
    "usage: physical press|release|tap DEVICE NAME | physical hold DEVICE NAME N";

Value Physical(Console& console, Engine& engine, const std::vector<std::string>& a) {
  if (a.size() < 4) throw std::runtime_error(kUsage);
  const std::string& verb = a[1];
  const bool hold = verb == "hold";
  if (hold ? a.size() != 5 : a.size() != 4) throw std::runtime_error(kUsage);
  if (!hold && verb != "press" && verb != "release" && verb != "tap")
    throw std::runtime_error(kUsage);
  const Device d = Find(engine, a[2], a[3]);
  const int frames = hold ? Frames(a[4]) : 0;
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

[[maybe_unused]] const bool registered =
    Console::AddExtension([](Console& console, Engine& engine) {
      console.AddCommand("physical", [&console, &engine](const std::vector<std::string>& a) {
        return Physical(console, engine, a);
      });
    });

}  // namespace
}  // namespace hadal

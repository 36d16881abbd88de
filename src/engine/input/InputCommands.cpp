// The console's commands for the input devices that scripts cannot press like actions:
//   connect [NAME]          plugs in a pretend game controller; answers its id
//   disconnect ID           unplugs it
//   category N              answers whether player 0's map category N is on
//   category N on|off       switches it
//   category N is on|off    fails unless it is so (for end-to-end checks)
// They drive the same hot-plug events and categories as real devices and game code do.
#include <stdexcept>

#include "engine/app/Engine.h"
#include "engine/console/Console.h"
#include "engine/input/InputService.h"
#include "platform/Services.h"

namespace hadal {
namespace {

// Pretend controllers get ids well away from SDL's, which count up from 0.
constexpr int kFirstScriptedPad = 1000;

InputService& Service(Engine& engine) {
  auto* s = dynamic_cast<InputService*>(engine.services().input);
  if (!s) throw std::runtime_error("this input service has no devices to plug in");
  return *s;
}

int Whole(const std::string& s, const char* what) {
  std::size_t used = 0;
  int v = 0;
  try {
    v = std::stoi(s, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != s.size() || s.empty())
    throw std::runtime_error(std::string(what) + " must be a whole number, got \"" + s + "\"");
  return v;
}

// A word or a quoted JSON string ("Test Pad").
std::string Text(const std::string& s) {
  if (s.size() >= 2 && s.front() == '"') {
    const Value v = ParseJson(s);
    if (v.isString()) return v.asString();
  }
  return s;
}

bool OnOff(const std::string& s) {
  if (s != "on" && s != "off") throw std::runtime_error("say on or off, not \"" + s + "\"");
  return s == "on";
}

Value Category(Engine& engine, const std::vector<std::string>& a) {
  if (a.size() < 2) throw std::runtime_error("usage: category N [on|off | is on|off]");
  const int n = Whole(a[1], "N");
  IInputPlayer& player = engine.services().input->GetPlayer(0);
  if (a.size() == 3) player.SetCategoryEnabled(n, OnOff(a[2]));
  if (a.size() == 4) {
    if (a[2] != "is") throw std::runtime_error("usage: category N is on|off");
    if (player.IsCategoryEnabled(n) != OnOff(a[3]))
      throw std::runtime_error("category " + a[1] + " is " +
                               (player.IsCategoryEnabled(n) ? "on" : "off"));
  }
  return Value::Object{{"category", n}, {"enabled", player.IsCategoryEnabled(n)}};
}

[[maybe_unused]] const bool registered =
    Console::AddExtension([](Console& console, Engine& engine) {
      auto next = std::make_shared<int>(kFirstScriptedPad);
      console.AddCommand("connect", [&engine, next](const std::vector<std::string>& a) {
        const std::string name = a.size() > 1 ? Text(a[1]) : "scripted pad";
        const int id = (*next)++;
        Service(engine).ConnectController(id, name);
        const bool assigned =
            engine.services().input->GetPlayer(0).HasController(ControllerType::Joystick, id);
        return Value(Value::Object{{"controller", id}, {"name", name}, {"player0", assigned}});
      });
      console.AddCommand("disconnect", [&engine](const std::vector<std::string>& a) {
        if (a.size() < 2) throw std::runtime_error("usage: disconnect ID");
        const int id = Whole(a[1], "ID");
        InputService& input = Service(engine);
        bool known = false;
        for (const auto& c : input.connectedControllers()) known = known || c.controllerId == id;
        if (!known) throw std::runtime_error("no controller " + a[1] + " is plugged in");
        input.DisconnectController(id);
        return Value(Value::Object{{"disconnected", id}});
      });
      console.AddCommand(
          "category", [&engine](const std::vector<std::string>& a) { return Category(engine, a); });
    });

}  // namespace
}  // namespace hadal

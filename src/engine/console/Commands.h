// The console's commands: each is one function of the console and the words of its line (the
// command's own name first), answering a JSON object or throwing to answer an error line. They
// live in this folder, one file per family, and `AllCommands()` in Commands.cpp lists them all;
// adding a command is a function and one line in that list (docs/console.md).
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace hadal {

class Console;

using Words = std::vector<std::string>;
using CommandFunction = Value (*)(Console&, const Words&);

struct CommandEntry {
  const char* name;
  CommandFunction run;
};

// Every command, by name.
const std::vector<CommandEntry>& AllCommands();

// What the commands share.
struct ConsoleError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// A JSON value, or a bare word as a string (`set X name Foo`).
Value ParseArg(const std::string& s);
// A whole number from 0 ("N must be a whole number, got ...").
int ParseCount(const std::string& s, const char* what);
// Any whole number ("ID must be a whole number, got ...").
int ParseWhole(const std::string& s, const char* what);
// A word or a quoted JSON string ("Left Shift").
std::string ParseText(const std::string& s);
void NeedArgs(const Words& a, std::size_t n, const char* usage);

// The families, each in its own file.
namespace commands {
// SceneCommands.cpp
Value Load(Console&, const Words&);
Value Step(Console&, const Words&);
Value Scene(Console&, const Words&);
// ActionCommands.cpp
Value Press(Console&, const Words&);
Value Release(Console&, const Words&);
Value Tap(Console&, const Words&);
Value Hold(Console&, const Words&);
Value Axis(Console&, const Words&);
// DeviceCommands.cpp
Value Physical(Console&, const Words&);
Value Connect(Console&, const Words&);
Value Disconnect(Console&, const Words&);
Value Category(Console&, const Words&);
// FieldCommands.cpp
Value Get(Console&, const Words&);
Value Set(Console&, const Words&);
Value Call(Console&, const Words&);
Value Find(Console&, const Words&);
Value Expect(Console&, const Words&);
Value Wait(Console&, const Words&);
// StoreCommands.cpp
Value Prefs(Console&, const Words&);
Value Log(Console&, const Words&);
Value Quit(Console&, const Words&);
// AimCommand.cpp
Value Aim(Console&, const Words&);
// WhereCommand.cpp
Value Where(Console&, const Words&);
// AppCommands.cpp
Value Interrupt(Console&, const Words&);
Value Pointer(Console&, const Words&);
// ReplayCommands.cpp
Value Frame(Console&, const Words&);
Value Digest(Console&, const Words&);
// ScreenshotCommand.cpp
Value Screenshot(Console&, const Words&);
// MixerCommand.cpp
Value Mixer(Console&, const Words&);
// PlaysCommand.cpp
Value Plays(Console&, const Words&);
}  // namespace commands

}  // namespace hadal

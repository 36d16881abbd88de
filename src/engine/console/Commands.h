// The console's commands: each is one function of the console and the words of its line (the
// command's own name first), answering a JSON object or throwing to answer an error line. They
// live in this folder, one file per family, and `AllCommands()` in Commands.cpp lists them all
// with what a player of the console needs to know: how many words the line takes, its usage and
// a line of help. `help` and every "usage:" error come from that table, so a command's help
// cannot drift from the command. Adding a command is a function declared below and one entry in
// that list (docs/console.md).
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Value.h"

namespace hadal {

class Console;

using Words = std::vector<std::string>;
using CommandFunction = Value (*)(Console&, const Words&);

// No upper bound on a line's words (`call` passes on any number of arguments).
inline constexpr std::size_t kAnyWords = static_cast<std::size_t>(-1);

struct CommandEntry {
  const char* name;
  CommandFunction run;
  // The words its line may have, its own name included; the console checks them before the
  // command runs and answers the usage when they do not fit.
  std::size_t minWords;
  std::size_t maxWords;
  const char* usage;  // every form of its line, "prefs get KEY [is VALUE] | prefs set KEY VALUE"
  const char* help;   // what it does, in one line
};

// Every command, in the order `help` lists them.
const std::vector<CommandEntry>& AllCommands();
// The entry of that name, or nullptr.
const CommandEntry* FindCommand(std::string_view name);
// "usage: ..." from the table entry of the line's command.
[[noreturn]] void BadUsage(const Words& a);
// The usage error unless the line's word count fits its entry.
void CheckArity(const CommandEntry& entry, const Words& a);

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
// The usage error unless the line has at least n words (for a form that needs more than the
// command's least).
void NeedArgs(const Words& a, std::size_t n);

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
// HrtfCommand.cpp
Value Hrtf(Console&, const Words&);
// RumbleCommand.cpp
Value Rumble(Console&, const Words&);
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
// Commands.cpp
Value Help(Console&, const Words&);
// WhereCommand.cpp
Value Where(Console&, const Words&);
// AppCommands.cpp
Value Interrupt(Console&, const Words&);
Value Pointer(Console&, const Words&);
// ReplayCommands.cpp
Value Frame(Console&, const Words&);
Value Digest(Console&, const Words&);
Value Recording(Console&, const Words&);
// ScreenshotCommand.cpp
Value Screenshot(Console&, const Words&);
// MixerCommand.cpp
Value Mixer(Console&, const Words&);
// PlaysCommand.cpp
Value Plays(Console&, const Words&);
}  // namespace commands

}  // namespace hadal

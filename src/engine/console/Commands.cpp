#include "engine/console/Commands.h"

namespace hadal {

// The vector is static, built on the first call and kept until the program ends. That matters
// because FindCommand hands out pointers into it and the console's handlers hold references to its
// entries. The two numbers in an entry are the least and the most words of a line, the command's
// name counted: `step [N]` is 1 to 2. An entry's place in the list is also its place in the output
// of `help`.
const std::vector<CommandEntry>& AllCommands() {
  using namespace commands;
  constexpr std::size_t any = kAnyWords;
  static const std::vector<CommandEntry> all = {
      // Scenes and frames
      {"load", Load, 2, 2, "load SCENE", "opens the scene and runs one frame"},
      {"step", Step, 1, 2, "step [N]", "runs N frames (default 1)"},
      {"scene", Scene, 1, 1, "scene", "names the open scene"},
      {"frame", Frame, 2, 3, "frame SECONDS [N]",
       "runs one frame (or N) of that much real time, as a recording's frames ran"},
      // The scripted device's actions
      {"press", Press, 2, 2, "press ACTION", "holds the action down from the next frame on"},
      {"release", Release, 2, 2, "release ACTION", "lets the action go from the next frame on"},
      {"tap", Tap, 2, 2, "tap ACTION", "holds the action down for exactly one frame"},
      {"hold", Hold, 3, 3, "hold ACTION N", "holds the action down for N frames, then lets go"},
      {"axis", Axis, 3, 3, "axis ACTION VALUE", "sets an axis (-1 to 1) until it is set again"},
      // The devices
      {"physical", Physical, 3, 6,
       "physical press|release|tap DEVICE NAME | physical hold DEVICE NAME N | "
       "physical axis pad NAME VALUE | physical motion DX DY | physical wheel STEPS | "
       "physical touch down|move FINGER X Y | physical touch up FINGER | "
       "physical pointer down|move|up ID X Y",
       "works a key, button, stick, mouse or finger through the real bindings"},
      {"connect", Connect, 1, 3, "connect [NAME [xbox|playstation|switch|generic]]",
       "plugs in a pretend game controller of that type (its buttons' labels)"},
      {"disconnect", Disconnect, 2, 2, "disconnect ID", "unplugs a pretend game controller"},
      {"category", Category, 2, 4, "category N [on|off | is on|off]",
       "reads, switches or checks input player 0's map category N"},
      {"rumble", Rumble, 1, 4, "rumble [is none | is STRENGTH SECONDS]",
       "the last rumble asked of a game controller, or a check of it"},
      // Fields and operations
      {"get", Get, 3, 3, "get TARGET PATH", "reads a value"},
      {"set", Set, 4, 4, "set TARGET PATH VALUE", "writes a value, then reads it back"},
      {"call", Call, 3, any, "call TARGET Component.Operation [ARG ...]",
       "calls a declared operation with its arguments"},
      {"find", Find, 2, 2, "find TYPE", "lists the active objects carrying that component type"},
      {"expect", Expect, 5, 6, "expect TARGET PATH OP VALUE [TOLERANCE]",
       "fails unless the value compares as asked"},
      {"wait", Wait, 6, 7, "wait TARGET PATH OP VALUE [TOLERANCE] MAXFRAMES",
       "runs frames until the comparison holds, at most MAXFRAMES"},
      // Preferences, the log, the end
      {"prefs", Prefs, 3, 5, "prefs get KEY [is VALUE] | prefs set KEY VALUE",
       "reads, checks or stores a preference"},
      {"log", Log, 1, 1, "log", "the lines logged since the last log"},
      {"quit", Quit, 1, 1, "quit", "ends the script"},
      // The view and the window
      {"aim", Aim, 2, 2, "aim TARGET", "turns the first-person view onto TARGET's collider"},
      {"where", Where, 2, 2, "where TARGET",
       "where a UI element lies on the screen, in the pixels the pointer uses"},
      {"interrupt", Interrupt, 1, 1, "interrupt",
       "interrupts the game from outside, as a hidden page or a lost pointer lock does"},
      {"pointer", Pointer, 1, 3, "pointer [is locked|free]",
       "whether the pointer is locked to the view; with is, an error unless it is so"},
      {"screenshot", Screenshot, 2, 2, "screenshot FILE", "writes the last frame drawn as a PNG"},
      // Sound
      {"mixer", Mixer, 3, 5, "mixer MIXER LEVEL [is DB]",
       "reads or checks an exposed level of a mixer"},
      {"plays", Plays, 2, 4, "plays TARGET [is N]", "how often TARGET's sound source has started"},
      {"hrtf", Hrtf, 1, 3, "hrtf [is on|off]",
       "what the sound device granted of the HRTF asked, or a check of it"},
      // Replays
      {"digest", Digest, 1, 3, "digest [is HEX]", "hashes the state a replay must end in"},
      {"recording", Recording, 5, 5, "recording seed N scene NAME",
       "a recording's first line: the seed and scene its run started with"},
      // This list
      {"help", Help, 1, 2, "help [COMMAND]", "lists the commands, or tells one"},
  };
  return all;
}

// A plain scan that compares the text exactly, so `Load` doesn't find `load`. The pointer stays
// valid, as the table never changes after it is built.
const CommandEntry* FindCommand(std::string_view name) {
  for (const CommandEntry& c : AllCommands())
    if (name == c.name) return &c;
  return nullptr;
}

// Works for any line: a known command gets its usage from the table, an unknown first word is
// repeated as it stands, and an empty line gives just "usage: ". It always throws, so callers need
// no return after it.
void BadUsage(const Words& a) {
  const CommandEntry* c = a.empty() ? nullptr : FindCommand(a[0]);
  throw ConsoleError(std::string("usage: ") + (c ? c->usage : a.empty() ? "" : a[0].c_str()));
}

// Both bounds are inclusive. kAnyWords is the largest size_t, so no line can exceed it: `call` has
// a least count of 3 and no most.
void CheckArity(const CommandEntry& entry, const Words& a) {
  if (a.size() < entry.minWords || a.size() > entry.maxWords) BadUsage(a);
}

// For commands with several forms, where the table's least count fits only the shortest. `prefs
// set KEY` has three words and passes the entry's 3 to 5, yet the form that stores a value needs
// four. Here `n` counts the command's name too.
void NeedArgs(const Words& a, std::size_t n) {
  if (a.size() < n) BadUsage(a);
}

namespace commands {

namespace {
// Both forms of `help` build their answer here, so one command and the full list carry the same
// keys.
Value Described(const CommandEntry& c) {
  return Value(Value::Object{{"name", c.name}, {"usage", c.usage}, {"help", c.help}});
}
}  // namespace

// The arity check lets only one or two words through, so anything but two means the whole list. An
// unknown name is an error here, not an empty answer, and makes a script fail like any other error
// line.
Value Help(Console&, const Words& a) {
  if (a.size() == 2) {
    const CommandEntry* c = FindCommand(a[1]);
    if (!c) throw ConsoleError("unknown command \"" + a[1] + "\"");
    return Described(*c);
  }
  Value::Array all;
  for (const CommandEntry& c : AllCommands()) all.push_back(Described(c));
  return Value(Value::Object{{"commands", all}});
}

}  // namespace commands

}  // namespace hadal

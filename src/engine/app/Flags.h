// The program's flags: one table gives each flag's name, the kind of value it takes, the range
// that value must lie in and its line of help. Parsing, the error for a bad value and the text
// of --help all come from that table, so a flag cannot be added without its check and its help.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/WindowedContext.h"

namespace hadal {

struct Flags {
  bool headless = false;
  std::string script;
  std::string record;
  std::optional<std::string> scene;
  std::optional<long> frames;
  bool seedGiven = false;  // a recording's own seed gives way to --seed
  EngineOptions engine;
  WindowOptions window;
};

// Reads the flags (without the program's name) into `flags`, over the asset folder given as
// the default. Returns an exit code when the program should stop at once: 0 after --help
// (printed to `out`), 2 for a bad flag or value (said on `err`, naming the flag). Every value is
// read whole and checked against its range: "12abc", "-1" for a count or "inf" seconds are
// errors, never a number near them.
std::optional<int> ParseFlags(const std::vector<std::string>& args, const std::string& assetDir,
                              Flags& flags, std::ostream& out, std::ostream& err);

// The --help text, made from the table.
std::string FlagUsage();

}  // namespace hadal

#include "engine/app/Flags.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

#include "engine/app/WindowFit.h"
#include "platform/NumberText.h"

namespace hadal {

namespace {

// The kind of value a flag takes.
enum class FlagValue {
  kNone,     // a switch
  kText,     // any word but the empty one
  kWhole,    // a whole decimal number within [min, max]
  kSeconds,  // a decimal number of seconds within [min, max]
  kSize,     // WxH, each side a whole number within [min, max]
};

// A flag's value as read, for the flag's setter.
struct FlagArg {
  std::string text;
  long long whole = 0;
  double number = 0;
  int width = 0, height = 0;
};

struct FlagRow {
  const char* name;
  FlagValue kind;
  const char* placeholder;  // how --help names the value
  double min, max;
  const char* help;
  void (*set)(Flags&, const FlagArg&);
};

constexpr double kLargestCount = std::numeric_limits<std::int32_t>::max();

// Every flag, in the order --help lists them.
const FlagRow kFlags[] = {
    {"--headless", FlagValue::kNone, "", 0, 0, "run without a window or sound device",
     [](Flags& f, const FlagArg&) { f.headless = true; }},
    {"--script", FlagValue::kText, "FILE", 0, 0, "run console commands from FILE (- for stdin)",
     [](Flags& f, const FlagArg& a) { f.script = a.text; }},
    {"--record", FlagValue::kText, "FILE", 0, 0,
     "write every input and frame as a console script that replays the run",
     [](Flags& f, const FlagArg& a) { f.record = a.text; }},
    {"--seed", FlagValue::kWhole, "N", 0, std::numeric_limits<std::uint32_t>::max(),
     "seed of the random source (default 1)",
     [](Flags& f, const FlagArg& a) {
       f.engine.seed = static_cast<std::uint32_t>(a.whole);
       f.seedGiven = true;
     }},
    // Below a ten-thousandth of a second the clock barely moves; above a second every step
    // is cut to the longest frame the game runs anyway.
    {"--dt", FlagValue::kSeconds, "S", 0.0001, 1, "headless frame time in seconds (default 1/60)",
     [](Flags& f, const FlagArg& a) { f.engine.frameTime = static_cast<float>(a.number); }},
    {"--prefs-dir", FlagValue::kText, "DIR", 0, 0,
     "user data folder (default ~/.local/share/hadal)",
     [](Flags& f, const FlagArg& a) { f.engine.prefsDir = a.text; }},
    {"--scene", FlagValue::kText, "NAME", 0, 0, "start in scene NAME instead of the boot scene",
     [](Flags& f, const FlagArg& a) { f.scene = a.text; }},
    {"--frames", FlagValue::kWhole, "N", 1, kLargestCount, "run N frames, then quit",
     [](Flags& f, const FlagArg& a) { f.frames = static_cast<long>(a.whole); }},
    {"--assets", FlagValue::kText, "DIR", 0, 0,
     "asset folder (default: the one the build was made from)",
     [](Flags& f, const FlagArg& a) { f.engine.assetDir = a.text; }},
    {"--window", FlagValue::kSize, "WxH", kMinWindowSide, kMaxWindowSide,
     "window size (default 1280x720)",
     [](Flags& f, const FlagArg& a) {
       f.window.width = a.width;
       f.window.height = a.height;
       f.window.sizeChosen = true;  // wins over a stored size for this run
     }},
    {"--fullscreen", FlagValue::kNone, "", 0, 0, "start in full screen (Alt+Enter toggles)",
     [](Flags& f, const FlagArg&) { f.window.fullscreen = true; }},
    {"--offscreen", FlagValue::kNone, "", 0, 0,
     "render into a hidden window (tests and benchmarks under Xvfb)",
     [](Flags& f, const FlagArg&) { f.window.offscreen = true; }},
};

std::string Number(double d) {
  return GeneralText(d, 10);
}

// A whole decimal number, all of the text: no sign "+", no spaces, no exponent.
std::optional<long long> WholeNumber(const std::string& s) {
  long long v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// What is wrong with `value` for `row`, or nothing; fills `arg` when it is good.
std::optional<std::string> ReadValue(const FlagRow& row, const std::string& value, FlagArg& arg) {
  const std::string range = "from " + Number(row.min) + " to " + Number(row.max);
  switch (row.kind) {
    case FlagValue::kNone:
      return std::nullopt;
    case FlagValue::kText:
      if (value.empty()) return std::string("the ") + row.placeholder + " is empty";
      arg.text = value;
      return std::nullopt;
    case FlagValue::kWhole: {
      const auto v = WholeNumber(value);
      if (!v || static_cast<double>(*v) < row.min || static_cast<double>(*v) > row.max)
        return "\"" + value + "\" is not a whole number " + range;
      arg.whole = *v;
      return std::nullopt;
    }
    case FlagValue::kSeconds: {
      const auto v = ParseFloatText(value);
      if (!v || !std::isfinite(*v) || *v < row.min || *v > row.max)
        return "\"" + value + "\" is not a number of seconds " + range;
      arg.number = *v;
      return std::nullopt;
    }
    case FlagValue::kSize: {
      const auto x = value.find('x');
      const auto w = x == std::string::npos ? std::nullopt : WholeNumber(value.substr(0, x));
      const auto h = x == std::string::npos ? std::nullopt : WholeNumber(value.substr(x + 1));
      auto inRange = [&](long long v) {
        // A side too large for a double to hold exactly is still far outside the range.
        const auto side = static_cast<double>(v);
        return side >= row.min && side <= row.max;
      };
      if (!w || !h || !inRange(*w) || !inRange(*h))
        return "\"" + value + "\" is not WxH (such as 1280x720) with each side " + range;
      arg.width = static_cast<int>(*w);
      arg.height = static_cast<int>(*h);
      return std::nullopt;
    }
  }
  return std::nullopt;
}

const FlagRow* FindFlag(const std::string& name) {
  for (const FlagRow& row : kFlags)
    if (name == row.name) return &row;
  return nullptr;
}

}  // namespace

std::string FlagUsage() {
  std::ostringstream out;
  out << "usage: hadal [options]\n";
  auto line = [&](const std::string& flag, const std::string& help) {
    out << "  " << flag << std::string(flag.size() < 20 ? 20 - flag.size() : 1, ' ') << help
        << "\n";
  };
  for (const FlagRow& row : kFlags)
    line(std::string(row.name) + (row.kind == FlagValue::kNone ? "" : " ") + row.placeholder,
         row.help);
  line("--help", "show this text");
  return out.str();
}

std::optional<int> ParseFlags(const std::vector<std::string>& args, const std::string& assetDir,
                              Flags& f, std::ostream& out, std::ostream& err) {
  f.engine.assetDir = assetDir;
  auto bad = [&](const std::string& why) {
    err << "hadal: " << why << "\n" << FlagUsage();
    return 2;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name == "--help" || name == "-h") {
      out << FlagUsage();
      return 0;
    }
    const FlagRow* row = FindFlag(name);
    if (!row) return bad("unknown flag " + name);
    FlagArg arg;
    if (row->kind != FlagValue::kNone) {
      if (i + 1 >= args.size())
        return bad(name + " needs a value: " + name + " " + row->placeholder);
      if (const auto why = ReadValue(*row, args[++i], arg)) return bad(name + ": " + *why);
    }
    row->set(f, arg);
  }
  if (f.engine.prefsDir.empty()) f.engine.prefsDir = DefaultUserDataDir();
  return std::nullopt;
}

}  // namespace hadal

/*
 * Runs console lines against the engine and writes one JSON line of answer for each command.
 * RunScript reads the lines; Execute strips the comment, splits the words, finds the handler and
 * turns any standard exception into an error answer, so a failed command doesn't stop the script
 * but does make its exit code 1. The commands call back into ResolveTarget, ResolvePath and
 * StepFrames. lineNo_, failed_, quit_ and digestChecked_ carry over from line to line; the last
 * one decides whether a replayed recording counts as complete.
 */
#include "engine/console/Console.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/app/Engine.h"
#include "engine/console/Commands.h"
#include "engine/core/JsonReader.h"
#include "platform/Application.h"
#include "platform/World.h"

namespace hadal {

// JSON that breaks the reader's limits (nested too deep, a key twice) is an error, not a word.
Value ParseArg(const std::string& s) {
  try {
    return ParseJson(s);
  } catch (const JsonLimitError& e) {
    throw ConsoleError(std::string("bad value: ") + e.what());
  } catch (const std::exception&) {
    // Text that isn't JSON is taken as it stands: `Foo` becomes the string "Foo", while `12` has
    // already become a number.
    return Value(s);
  }
}

int ParseCount(const std::string& s, const char* what) {
  int n = -1;
  try {
    std::size_t used = 0;
    n = std::stoi(s, &used);
    // stoi stops at the first character it can't use, so `used` catches `12abc`. The throw goes to
    // the handler just below, which gives trailing text, negative numbers and overflow the same
    // message.
    if (used != s.size() || n < 0) throw std::invalid_argument(s);
  } catch (const std::exception&) {
    throw ConsoleError(std::string(what) + " must be a whole number, got \"" + s + "\"");
  }
  if (n > kMaxConsoleFrames)
    throw ConsoleError(std::string(what) + " may be at most " + std::to_string(kMaxConsoleFrames) +
                       " frames, got " + s);
  return n;
}

int ParseWhole(const std::string& s, const char* what) {
  std::size_t used = 0;
  int v = 0;
  try {
    v = std::stoi(s, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // A failed stoi leaves `used` at 0, which differs from the size of any text but an empty one;
  // hence the separate test for empty.
  if (used != s.size() || s.empty())
    throw ConsoleError(std::string(what) + " must be a whole number, got \"" + s + "\"");
  return v;
}

// Only a word that starts with a quote is parsed; a lone quote mark is returned unchanged. What
// ParseJson throws on a badly quoted string goes on to the caller.
std::string ParseText(const std::string& s) {
  if (s.size() >= 2 && s.front() == '"') {
    const Value v = ParseJson(s);
    if (v.isString()) return v.asString();
  }
  return s;
}

Console::Console(Engine& engine, std::ostream& out)
    : engine_(engine), out_(out), stepFrame_([&engine](float s) { engine.RunFrame(s); }) {
  // Each handler refers to its table entry, which outlives it because the table is static. The
  // arity check runs before the command, so a command may index the words its entry guarantees.
  for (const CommandEntry& c : AllCommands())
    commands_[c.name] = [this, &c](const Words& a) {
      CheckArity(c, a);
      return c.run(*this, a);
    };
}

// Splits at white space outside strings and brackets, so `set X pos [1, 2, 3]` gives four words.
// Quotes stay in the word for ParseArg or ParseText to read. An unclosed string or bracket runs to
// the end of the line.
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
          // Steps over the escaped character, so `\"` doesn't close the string. After a backslash
          // at the very end `i` passes the line's length, which substr and the outer loop both
          // tolerate.
          ++i;
        } else if (c == '"') {
          inString = false;
          // Outside brackets a closing quote ends the word even with no space after it: `"a"b`
          // gives `"a"` and `b`.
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

// `@Type` means the object of the first active component that matches the type, so with several
// the world's order decides. Any other text is looked up as an object, inactive ones included.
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
  // `<=` lets a path that is empty or ends in a dot make one more pass: for `a.` start is 2, equal
  // to the size, and the empty step is reported instead of ignored.
  while (start <= path.size()) {
    const std::size_t dot = path.find('.', start);
    const std::string step =
        path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (step.empty()) throw FieldError("empty step in path \"" + path + "\"");
    cur = cur.type->step(cur.ptr, step);
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return cur;
}

// The quit request is checked before each frame, so fewer than n frames may run.
void Console::StepFrames(int n) {
  for (int i = 0; i < n && !engine_.backends().app->quitRequested(); ++i)
    stepFrame_(engine_.options().frameTime);
}

void Console::StepFrame(float seconds) {
  if (!engine_.backends().app->quitRequested()) stepFrame_(seconds);
}

std::string Console::StripComment(const std::string& rawLine) {
  std::string line = rawLine;
  bool inString = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // Keeps an escaped quote from ending the string, which would let a `#` later in it cut the
    // line.
    if (line[i] == '\\' && inString) {
      ++i;
    } else if (line[i] == '"') {
      inString = !inString;
    } else if (line[i] == '#' && !inString) {
      line.resize(i);
      break;
    }
  }
  return line;
}

bool Console::Execute(const std::string& rawLine) {
  ++lineNo_;
  const auto words = Split(StripComment(rawLine));
  if (words.empty()) return !quit_;
  // Cleared before each command, so it stays set only if the last command run set it. Blank and
  // comment lines return earlier and leave it alone.
  digestChecked_ = false;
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

namespace {

enum class LineRead { kLine, kEnd, kTooLong };

// One line without its line feed, at most kMaxConsoleLineBytes of it.
LineRead ReadLine(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf* buf = in.rdbuf();
  for (;;) {
    // Reading from the buffer directly bypasses the stream's own end marking, so eofbit is set by
    // hand below. Text before the end without a line feed still counts as a line.
    const int c = buf && in ? buf->sbumpc() : std::char_traits<char>::eof();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      return line.empty() ? LineRead::kEnd : LineRead::kLine;
    }
    if (c == '\n') return LineRead::kLine;
    // Tested after the line feed, so a line of exactly the limit passes and one byte more is too
    // long. The rest of that line stays unread, which is why callers stop there.
    if (line.size() == kMaxConsoleLineBytes) return LineRead::kTooLong;
    line.push_back(static_cast<char>(c));
  }
}

}  // namespace

int Console::RunScript(std::istream& in) {
  std::string line;
  bool wentOn = false;  // the game quit where the recorded run went on (already told)
  while (!quit_) {
    const LineRead read = ReadLine(in, line);
    if (read == LineRead::kEnd) break;
    if (read == LineRead::kTooLong) {
      // Execute does the counting for other lines; this one never gets there.
      ++lineNo_;
      failed_ = true;
      const std::string first = line.substr(0, std::min(line.find(' '), std::size_t{40}));
      out_ << ToJson(Value::Object{
                  {"line", lineNo_},
                  {"cmd", first},
                  {"error", "the line is longer than " + std::to_string(kMaxConsoleLineBytes) +
                                " bytes; the script stops here"}})
           << '\n'
           << std::flush;
      break;
    }
    if (!Execute(line)) break;
    if (engine_.backends().app->quitRequested()) {
      // The error has then already been written, and wentOn keeps the check after the loop from
      // adding a second one.
      if (replaysRecording_) wentOn = !RunClosingDigest(in);
      break;
    }
  }
  // A recording is evidence only with its end: one cut short, or with its digest line taken
  // out, would otherwise pass whatever the replay did.
  if (replaysRecording_ && !digestChecked_ && !wentOn)
    ScriptError(
        "this recording does not end with its digest line (it was cut short or the line "
        "removed), so the replay cannot show that it ended as the recorded run did");
  return failed_ ? 1 : 0;
}

// The recorded run quit in the frame the replay just ran, and so its recording goes on only
// with the digest taken after that frame: that line still runs, and any other means the
// replay quit where the recorded run went on (told here; false).
bool Console::RunClosingDigest(std::istream& in) {
  std::string line;
  for (LineRead read; (read = ReadLine(in, line)) != LineRead::kEnd;) {
    if (read == LineRead::kTooLong) {
      ++lineNo_;
      digestChecked_ = false;
      ScriptError("the line is longer than " + std::to_string(kMaxConsoleLineBytes) + " bytes");
      return false;
    }
    const auto words = Split(StripComment(line));
    if (words.empty()) {
      ++lineNo_;
      continue;
    }
    // One checked digest is accepted; a second falls through to the error below, like any other
    // command.
    if (words[0] == "digest" && !digestChecked_) {
      Execute(line);
      continue;
    }
    ++lineNo_;
    digestChecked_ = false;
    ScriptError("the game quit before this line, where the recorded run went on");
    return false;
  }
  // The input ended without another command. That doesn't prove a digest was seen; RunScript still
  // tests digestChecked_.
  return true;
}

// Reports lineNo_ as it stands, so the caller must have counted the line first.
void Console::ScriptError(const std::string& what) {
  failed_ = true;
  out_ << ToJson(Value(Value::Object{{"line", lineNo_}, {"error", what}})) << '\n' << std::flush;
}

}  // namespace hadal

// The console: one command a line, one JSON answer a line (docs/console.md). Scripts drive the
// game with it headless; the same console runs in the window. The commands themselves are one
// function each, in this folder (Commands.h).
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Value.h"

namespace hadal {

class Engine;
class SceneObject;
struct Cursor;

// The most frames one `step`, `hold` or `wait` may run: ten minutes of game time at 60 frames a
// second. A larger count is an error answer, so a typo cannot leave a script running forever.
inline constexpr int kMaxConsoleFrames = 36000;

// The longest line a script may hold. A longer one is an error answer and ends the script:
// where its rest ends cannot be known without reading it (a script of /dev/zero is one endless
// line), and a script that goes on would run its tail as commands.
inline constexpr std::size_t kMaxConsoleLineBytes = 1u << 20;  // 1 MB

class Console {
 public:
  using Command = std::function<Value(const std::vector<std::string>& args)>;

  Console(Engine& engine, std::ostream& out);

  // Runs one line; false once `quit` has run.
  bool Execute(const std::string& line);
  // Runs a whole script; returns the exit code: 1 if any command failed or a line was too long,
  // 2 if the script could not be read. A script that is a recording (its `recording` line ran)
  // fails unless its last line checked the digest; when the game quits before the end, only
  // that closing digest line is still run.
  int RunScript(std::istream& in);
  bool failed() const { return failed_; }

  // How one frame of `seconds` is stepped (the window renders it too).
  void SetFrameStepper(std::function<void(float seconds)> step) { stepFrame_ = std::move(step); }
  void SetFrameStepper(std::function<void()> step) {
    stepFrame_ = [step = std::move(step)](float) { step(); };
  }
  // A command of a program's own, answering like the console's (tests use it).
  void AddCommand(const std::string& name, Command command) {
    commands_[name] = std::move(command);
  }
  // Where `screenshot` takes its picture: writes the frame to the file and gives its size in
  // pixels (throws when it cannot). Without it, `screenshot` says to run with the window.
  using ScreenshotTaker = std::function<Vec2(const std::string& file)>;
  void SetScreenshotTaker(ScreenshotTaker take) { screenshot_ = std::move(take); }
  const ScreenshotTaker& screenshotTaker() const { return screenshot_; }

  Engine& engine() const { return engine_; }
  // Resolves TARGET ("Cabin/Panel/XText" or "@Type"); throws on failure.
  SceneObject& ResolveTarget(const std::string& target) const;
  // Follows a PATH from an object; throws FieldError on failure.
  Cursor ResolvePath(SceneObject& object, const std::string& path) const;
  // Runs n frames at the fixed frame time; stops early once the game quits.
  void StepFrames(int n);
  // Runs one frame of `seconds` (a recording's own frame times).
  void StepFrame(float seconds);
  // Ends the script after this line.
  void Quit() { quit_ = true; }
  // The script is a recording from here on: it must close with its digest check.
  void StartReplayingRecording() { replaysRecording_ = true; }
  bool replaysRecording() const { return replaysRecording_; }
  // The line running now checks the digest (whatever it finds).
  void ClosingDigestChecked() { digestChecked_ = true; }
  // The id for the next pretend game controller of this console.
  int NextScriptedPad() { return nextScriptedPad_++; }

  // Splits a command line into words, keeping JSON values ("a b", [1, 2], {...}) whole.
  static std::vector<std::string> Split(const std::string& line);
  // The line without its comment (a # outside a string starts one).
  static std::string StripComment(const std::string& line);

 private:
  bool RunClosingDigest(std::istream& in);
  void ScriptError(const std::string& what);

  Engine& engine_;
  std::ostream& out_;
  std::function<void(float)> stepFrame_;
  ScreenshotTaker screenshot_;
  std::map<std::string, Command> commands_;
  bool failed_ = false;
  bool quit_ = false;
  bool replaysRecording_ = false;
  bool digestChecked_ = false;  // by the last command run
  int lineNo_ = 0;
  // Pretend controllers get ids well away from SDL's, which count up from 0.
  int nextScriptedPad_ = 1000;
};

}  // namespace hadal

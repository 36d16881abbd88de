// The console: one command a line, one JSON answer a line (docs/console.md). Scripts drive the
// game with it headless; the same console runs in the window.
#pragma once

#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace hadal {

class Engine;
class SceneObject;
struct Cursor;

// The most frames one `step`, `hold` or `wait` may run: ten minutes of game time at 60 frames a
// second. A larger count is an error answer, so a typo cannot leave a script running forever.
inline constexpr int kMaxConsoleFrames = 36000;

class Console {
 public:
  using Command = std::function<Value(const std::vector<std::string>& args)>;

  Console(Engine& engine, std::ostream& out);

  // Runs one line; false once `quit` has run.
  bool Execute(const std::string& line);
  // Runs a whole script; returns the exit code (1 if any command failed).
  int RunScript(std::istream& in);
  bool failed() const { return failed_; }

  // How one frame is stepped (the window renders it too).
  void SetFrameStepper(std::function<void()> step) { stepFrame_ = std::move(step); }
  // Lets other parts of the engine add commands (screenshot, aim).
  void AddCommand(const std::string& name, Command command) { commands_[name] = std::move(command); }
  // An engine part whose commands every console should have registers an installer once, at
  // start-up (a static in its .cpp); each console runs them all when it is made. Returns true
  // so that it can initialise that static.
  using Extension = std::function<void(Console&, Engine&)>;
  static bool AddExtension(Extension install);

  // Resolves TARGET ("Cabin/Panel/XText" or "@Type"); throws on failure.
  SceneObject& ResolveTarget(const std::string& target) const;
  // Follows a PATH from an object; throws FieldError on failure.
  Cursor ResolvePath(SceneObject& object, const std::string& path) const;
  void StepFrames(int n);

  // Splits a command line into words, keeping JSON values ("a b", [1, 2], {...}) whole.
  static std::vector<std::string> Split(const std::string& line);

 private:
  void RegisterBuiltins();
  Value Compare(const std::vector<std::string>& a, std::size_t at, bool& ok) const;

  Engine& engine_;
  std::ostream& out_;
  std::function<void()> stepFrame_;
  std::map<std::string, Command> commands_;
  bool failed_ = false;
  bool quit_ = false;
  int lineNo_ = 0;
};

}  // namespace hadal

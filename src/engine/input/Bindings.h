// The input maps: which actions exist, the map categories, and what binds to each action in
// each category (keys, mouse buttons and motion, game-controller buttons and sticks, touch
// controls). Read from assets/input/bindings.json; a copy of that file in the user data folder
// takes its place. docs/controls.md describes the file.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hadal {

class ILog;

struct BindingsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class ActionKind { Button, Axis };

enum class BindingSource { Key, MouseButton, MouseAxis, ControllerButton, ControllerAxis, Touch };

// Mouse axes: motion since the last frame in pixels (x right, y down) and the wheel.
enum class MouseAxis { X = 0, Y = 1, Wheel = 2 };

struct ActionDef {
  std::string name;
  ActionKind kind = ActionKind::Button;
};

struct CategoryDef {
  int id = 0;
  std::string name;
  bool enabledAtStart = true;
};

struct Binding {
  int action = 0;    // index into Bindings::actions
  int category = 0;  // category id
  BindingSource source = BindingSource::Key;
  int code = 0;         // SDL scancode, mouse button, MouseAxis, controller button or axis
  std::string control;  // touch control name
  int touchAxis = -1;   // touch: -1 the button, 0 x, 1 y
  float scale = 1;      // axis: multiplies the value; a key or button adds this much
};

// The device codes behind the names a bindings file uses: SDL key names ("Left Shift", any
// case), mouse buttons (left, middle, right, x1, x2) and controller buttons (SDL's names or
// south/east/west/north). Each gives -1 for a name it does not know.
int KeyCodeFromName(std::string_view name);
int MouseButtonFromName(std::string_view name);
// The bindings file's name of a mouse button, or nullptr for a button it has no name for.
const char* MouseButtonName(int button);
int ControllerButtonFromName(std::string_view name);
int ControllerAxisFromName(std::string_view name);

struct Bindings {
  std::vector<ActionDef> actions;
  std::vector<CategoryDef> categories;
  std::vector<Binding> bindings;
  std::vector<std::vector<int>> byAction;  // binding indices of each action
  float stickDeadZone = 0.2f;
  float triggerDeadZone = 0.1f;
  bool autoAssignControllers = true;

  // The index of an action, or -1.
  int FindAction(std::string_view name) const;

  // Parses the text of a bindings file. Throws BindingsError saying where and what is wrong.
  static Bindings Parse(std::string_view text);
  // The user's copy if it reads, else the shipped file, else no bindings at all; each broken
  // or missing file costs one log line. `source` receives the path that was used ("" if none).
  static Bindings Load(ILog* log, const std::string& shippedPath, const std::string& userPath,
                       std::string* source = nullptr);
};

}  // namespace hadal

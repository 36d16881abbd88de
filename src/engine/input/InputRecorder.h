// Writes what a player's hands do, as it happens, as a console script (docs/console.md): every
// key and button going down and up by its bindings-file name, mouse motion and wheel, stick and
// trigger positions, controllers plugged in and out, fingers, pointer presses on the UI, and
// after each frame's input the frame with its own length. `hadal --headless --script FILE`
// replays it; Finish writes the last line, which checks that the replay ended in the same state.
#pragma once

#include <array>
#include <map>
#include <ostream>
#include <string>

#include "platform/Math.h"

namespace hadal {

class InputRecorder {
 public:
  explicit InputRecorder(std::ostream& out) : out_(out) {}

  void Key(int scancode, bool down);
  void MouseButton(int button, bool down);
  void MouseMotion(Vec2 pixels);
  void MouseWheel(float steps);
  void Connected(int id, const std::string& name);
  void Disconnected(int id);
  void ControllerButton(int id, int button, bool down);
  void ControllerAxis(int id, int axis, float value);
  void Touch(const char* how, int finger, Vec2 at);
  void Pointer(const char* how, int id, Vec2 at);
  // A frame of `seconds` runs now, with the input written before it.
  void Frame(float seconds);
  // The last line: the replay fails unless it ends with this digest.
  void Finish(const std::string& digest);
  void Comment(const std::string& text);

 private:
  void FlushAnalog();
  static std::string Number(double v);

  std::ostream& out_;
  Vec2 motion_{};
  float wheel_ = 0;
  std::map<std::pair<int, int>, float> axes_;  // (controller, axis) to the latest value
  std::map<int, int> pads_;                    // a controller's id to the id its replay gets
  int nextPad_ = 1000;                         // as the console numbers pretend controllers
};

}  // namespace hadal

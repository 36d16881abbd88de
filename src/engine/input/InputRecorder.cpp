/*
 * Turns device changes into lines of a console script. Keys, buttons, touches and pointer calls
 * are written as they come, while mouse motion, wheel steps and axis values gather in members
 * until FlushAnalog writes them, so a burst of small moves becomes a few lines. Frame and Finish
 * flush before their own line, as do the calls for controllers coming, going or pressing a button.
 * A controller must pass through Connected first, or its buttons and axes are ignored.
 */
#include "engine/input/InputRecorder.h"

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_mouse.h>

#include <cstdio>

#include "engine/input/Bindings.h"

namespace hadal {
namespace {

// A name as one console word: quoted when it holds a space.
std::string Word(const std::string& name) {
  // A quote, a backslash or a # also calls for quoting, and the first two get a backslash: a"b
  // becomes "a\"b".
  if (name.find_first_of(" \"#\\") == std::string::npos) return name;
  std::string q = "\"";
  for (const char c : name) {
    if (c == '"' || c == '\\') q += '\\';
    q += c;
  }
  return q + "\"";
}

}  // namespace

std::string InputRecorder::Number(double v) {
  char buf[32];
  // The longest result, such as -1.23456789e-308, has 16 characters, so the buffer cannot cut it
  // short.
  std::snprintf(buf, sizeof buf, "%.9g", v);  // enough digits to give the same float back
  return buf;
}

void InputRecorder::Comment(const std::string& text) {
  out_ << "# " << text << '\n';
}

void InputRecorder::Key(int scancode, bool down) {
  const std::string name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
  // The name has to lead back to this same scancode, or the replay would press another key.
  if (name.empty() || KeyCodeFromName(name) != scancode) {
    Comment("key " + std::to_string(scancode) + " has no name to replay it by");
    return;
  }
  out_ << "physical " << (down ? "press" : "release") << " key " << Word(name) << '\n';
}

void InputRecorder::MouseButton(int button, bool down) {
  if (const char* name = MouseButtonName(button))
    out_ << "physical " << (down ? "press" : "release") << " mouse " << name << '\n';
}

void InputRecorder::MouseMotion(Vec2 pixels) {
  motion_.x += pixels.x;
  motion_.y += pixels.y;
}

void InputRecorder::MouseWheel(float steps) {
  wheel_ += steps;
}

void InputRecorder::Connected(int id, const std::string& name) {
  FlushAnalog();
  // Numbers are not reused: the first controller gets 1000 and, if it leaves and comes straight
  // back, 1001.
  pads_[id] = nextPad_++;
  out_ << "connect " << Word(name.empty() ? "game controller" : name) << '\n';
}

void InputRecorder::Disconnected(int id) {
  FlushAnalog();
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  out_ << "disconnect " << it->second << '\n';
  pads_.erase(it);
}

void InputRecorder::ControllerButton(int id, int button, bool down) {
  const char* name =
      SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
  if (!name || !pads_.count(id)) return;
  FlushAnalog();
  out_ << "physical " << (down ? "press" : "release") << " pad " << name << '\n';
}

void InputRecorder::ControllerAxis(int id, int axis, float value) {
  if (pads_.count(id)) axes_[{id, axis}] = value;
}

void InputRecorder::Touch(const char* how, int finger, Vec2 at) {
  out_ << "physical touch " << how << ' ' << finger;
  if (std::string(how) != "up") out_ << ' ' << Number(at.x) << ' ' << Number(at.y);
  out_ << '\n';
}

void InputRecorder::Pointer(const char* how, int id, Vec2 at) {
  out_ << "physical pointer " << how << ' ' << id << ' ' << Number(at.x) << ' ' << Number(at.y)
       << '\n';
}

void InputRecorder::FlushAnalog() {
  // Moves that cancel out, such as 3 and then -3, write nothing. An axis at 0 is written, since a
  // stick back at its centre is a change.
  if (motion_.x != 0 || motion_.y != 0)
    out_ << "physical motion " << Number(motion_.x) << ' ' << Number(motion_.y) << '\n';
  if (wheel_ != 0) out_ << "physical wheel " << Number(wheel_) << '\n';
  for (const auto& [key, value] : axes_) {
    const char* name =
        SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(key.second));
    if (name) out_ << "physical axis pad " << name << ' ' << Number(value) << '\n';
  }
  motion_ = {};
  wheel_ = 0;
  axes_.clear();
}

void InputRecorder::Frame(float seconds) {
  FlushAnalog();
  out_ << "frame " << Number(seconds) << '\n';
}

void InputRecorder::Finish(const std::string& digest) {
  FlushAnalog();
  out_ << "digest is " << digest << '\n' << std::flush;
}

}  // namespace hadal

#include "engine/input/SdlInput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/input/BindingEditor.h"
#include "platform/Log.h"

namespace hadal {

SdlInput::SdlInput(ILog* log, const std::string& assetDir, const std::string& userDataDir)
    : InputService(log, assetDir, userDataDir) {
  // Failure here is only logged, and started_ keeps the destructor from stopping a subsystem that
  // never started.
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_ && log)
    log->Write(LogLevel::Warning,
               std::string("input: game controllers are not available: ") + SDL_GetError());
}

SdlInput::~SdlInput() {
  pads_.clear();  // close every pad before the subsystem stops
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::OpenPad(int deviceIndex) {
  PadPtr pad(SDL_GameControllerOpen(deviceIndex));
  if (!pad) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.get()));
  if (pads_.count(id)) return;  // already open
  const char* name = SDL_GameControllerName(pad.get());
  // The hints name the buttons as this maker prints them.
  const PadLabels labels = LabelsForPadType(SDL_GameControllerGetType(pad.get()));
  pads_.emplace(id, std::move(pad));
  ConnectController(id, name ? name : "game controller", labels);
}

void SdlInput::ClosePad(SDL_JoystickID id) {
  // An id that was never opened erases nothing and reports no departure.
  if (pads_.erase(id)) DisconnectController(id);
}

void SdlInput::RumbleController(int id, float strength, float seconds) {
  InputService::RumbleController(id, strength, seconds);
  const auto it = pads_.find(id);
  if (it == pads_.end()) return;  // a pretend controller, or one already gone
  const RumbleRequest& r = lastRumble();
  const auto motor = static_cast<Uint16>(std::lround(r.strength * 0xFFFF));
  const auto ms = static_cast<Uint32>(std::lround(r.seconds * 1000));
  // A pad without motors answers -1; the game carries on without the shake.
  SDL_GameControllerRumble(it->second.get(), motor, motor, ms);
}

bool SdlInput::HandleWindow(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      SetScreenSize({static_cast<float>(w.data1), static_cast<float>(w.data2)});
      return true;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      ReleaseKeysAndButtons();  // the key-up events go to another window
      return true;
    default:
      return false;
  }
}

bool SdlInput::HandleFinger(const SDL_TouchFingerEvent& f) {
  // SDL gives fractions of the window from the top-left corner; touches here are pixels from
  // the bottom-left, as the UI's coordinates are.
  const Vec2 screen = screenSize();
  // On a 1280 by 720 window, a finger at (0.25, 0.25) lands at (320, 540).
  const Vec2 at{f.x * screen.x, (1 - f.y) * screen.y};
  // The mask keeps the id non-negative, so it cannot equal the -1 that TouchControl::Release
  // stores for no finger.
  const int finger = static_cast<int>(f.fingerId & 0x7fffffff);
  if (f.type == SDL_FINGERDOWN) {
    TouchDown(finger, at);
  } else if (f.type == SDL_FINGERMOTION) {
    TouchMove(finger, at);
  } else {
    TouchUp(finger);
  }
  return true;
}

bool SdlInput::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Key repeats are dropped but still count as taken.
      if (!e.key.repeat) SetKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // A finger also makes SDL send mouse events; the finger events carry touch on their own.
      if (e.button.which != SDL_TOUCH_MOUSEID)
        SetMouseButton(e.button.button, e.type == SDL_MOUSEBUTTONDOWN);
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        AddMouseMotion({static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)});
      return true;
    case SDL_MOUSEWHEEL:
      AddMouseWheel(e.wheel.preciseY);
      return true;
    case SDL_CONTROLLERDEVICEADDED:
      OpenPad(e.cdevice.which);  // a device index
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      ClosePad(e.cdevice.which);  // an instance id
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      SetControllerButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      // SDL's range is lopsided: 32767 gives exactly 1, while -32768 gives slightly less than -1
      // and is clamped.
      SetControllerAxis(e.caxis.which, e.caxis.axis, std::max(-1.0f, e.caxis.value / 32767.0f));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return HandleFinger(e.tfinger);
    case SDL_WINDOWEVENT:
      return HandleWindow(e.window);
    default:
      return false;
  }
}

}  // namespace hadal

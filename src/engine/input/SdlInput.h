// The input service fed by SDL, for the window: the window's event loop hands every event to
// HandleEvent, which turns keys, mouse buttons and motion, game controllers and fingers into
// the service's devices. Game controllers are opened as they arrive (SDL also reports those
// plugged in before start) and closed as they leave; the connected and disconnected events
// follow. Only the game-controller part of SDL is started here; the window starts the rest.
//
//   backends.input = [&](const BackendContext& c) {  // the engine makes it before the world
//     auto input = std::make_unique<SdlInput>(c.log, c.options.assetDir, c.dataDir);
//     sdlInput = input.get();
//     return input;
//   };
//   while (SDL_PollEvent(&e)) sdlInput->HandleEvent(e);  // before every frame
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include <map>
#include <memory>

#include "engine/input/InputService.h"

namespace hadal {

class SdlInput : public InputService {
 public:
  SdlInput(ILog* log, const std::string& assetDir, const std::string& userDataDir);
  ~SdlInput() override;

  // True when the event was input and has been taken in.
  bool HandleEvent(const SDL_Event& e);
  void RumbleController(int id, float strength, float seconds) override;

 private:
  struct PadCloser {
    void operator()(SDL_GameController* pad) const { SDL_GameControllerClose(pad); }
  };
  using PadPtr = std::unique_ptr<SDL_GameController, PadCloser>;

  void OpenPad(int deviceIndex);
  void ClosePad(SDL_JoystickID id);
  bool HandleWindow(const SDL_WindowEvent& w);
  bool HandleFinger(const SDL_TouchFingerEvent& f);

  bool started_ = false;  // the game-controller subsystem is ours to stop
  std::map<SDL_JoystickID, PadPtr> pads_;
};

}  // namespace hadal

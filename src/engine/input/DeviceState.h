// What the devices report right now: keys and mouse buttons held, mouse motion since the last
// frame, each game controller's buttons and raw axes, the fingers on the screen, and what the
// console's scripted device holds. The SDL bridge, the console or a test writes it; the players
// read it once a frame.
#pragma once

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_scancode.h>

#include <array>
#include <bitset>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Input.h"

namespace hadal {

// Every button also keeps a latch, "went down since the last poll", so that a press that is let
// go before the frame polls, or let go and pressed again in between, still counts as a press.
struct ControllerState {
  std::string name;
  PadLabels labels = PadLabels::Letters;
  std::bitset<SDL_CONTROLLER_BUTTON_MAX> buttons;
  std::bitset<SDL_CONTROLLER_BUTTON_MAX> buttonsPressed;
  // Raw: sticks -1..1 (x right, y down, as SDL reports), triggers 0..1.
  std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
};

struct DeviceState {
  std::bitset<SDL_NUM_SCANCODES> keys;
  std::bitset<SDL_NUM_SCANCODES> keysPressed;
  std::bitset<8> mouseButtons;  // by SDL button number
  std::bitset<8> mouseButtonsPressed;
  std::array<float, 3> mouseMotion{};          // indexed by MouseAxis; summed since the last poll
  std::map<int, ControllerState> controllers;  // by SDL instance id
  std::vector<TouchPoint> touches;

  // Forgets the latches and the motion once every player has read them.
  void EndPoll() {
    keysPressed.reset();
    mouseButtonsPressed.reset();
    for (auto& [id, c] : controllers) c.buttonsPressed.reset();
    scriptedPressed.clear();
    mouseMotion = {};
  }
  // The scripted device: actions held and axes set by the console, by name.
  std::set<std::string, std::less<>> scriptedHeld;
  std::set<std::string, std::less<>> scriptedPressed;
  std::map<std::string, float, std::less<>> scriptedAxes;
};

}  // namespace hadal

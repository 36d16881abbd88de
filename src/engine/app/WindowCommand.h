// The console's `window` command, in the window only: real SDL events pushed into the window's
// own queue, so a script clicks and touches through everything a player's hand goes through
// (the pointer lock, the UI's hit test, the input bindings).
//   window click TARGET|X Y      a left click, with no move before it
//   window tap TARGET|X Y        a finger down and up
//   window focus lost|gained     the window losing the focus to another one, or getting it
//                                back; a frame runs after it
// TARGET is a UI element (its centre); X Y are pixels from the bottom-left corner, as `where`
// gives them. The press and the release are a frame apart, as a hand's are.
#pragma once

#include <string>
#include <vector>

#include "platform/Value.h"

namespace hadal {

class Console;
class WindowedApp;

Value WindowCommand(Console& console, WindowedApp& app, const std::vector<std::string>& args);

}  // namespace hadal

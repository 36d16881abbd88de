// Every JSON text the game reads comes from outside: the player's preferences and progress,
// scene files, bindings, sound recipes, console arguments. Before any tree is built the text
// passes one streaming check, so that none of them can overflow the stack with deep nesting,
// hide a second copy of a key or carry a number no double can hold.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace hadal {

// A text that is JSON but breaks a limit below (as opposed to one that is not JSON at all).
struct JsonLimitError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Arrays and objects nest at most this deep; our own files stay below 16.
inline constexpr int kMaxJsonDepth = 128;

// Throws std::runtime_error when the text is not valid JSON, and JsonLimitError when it nests
// deeper than kMaxJsonDepth, repeats a key within one object or holds a number out of range
// (ParseJson, declared with Value, throws the same); the message names the member
// ("actions[2].deadZone") where it can. `comments` allows // and /* */ (hand-written files).
void CheckJsonText(std::string_view text, bool comments);

}  // namespace hadal

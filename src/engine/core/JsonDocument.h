// Parses a hand-written data file (bindings, sound recipes, the mixer): comments are allowed,
// and anything wrong (syntax, nesting too deep, a key twice, a number out of range) becomes a
// std::runtime_error whose message keeps nlohmann's line and column but drops its
// "[json.exception...]" tag, or names the member, so callers can show it to a player as it is.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/JsonReader.h"

namespace hadal {

inline nlohmann::json ParseJsonDocument(std::string_view text) {
  CheckJsonText(text, true);
  try {
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, true, true);
  } catch (const nlohmann::json::exception& e) {
    const std::string what = e.what();
    const auto tag = what.find("] ");
    throw std::runtime_error(tag == std::string::npos ? what : what.substr(tag + 2));
  }
}

}  // namespace hadal

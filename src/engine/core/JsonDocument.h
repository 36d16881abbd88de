// Parses a hand-written data file (bindings, sound recipes): comments are allowed, and a syntax
// error becomes a std::runtime_error whose message keeps nlohmann's line and column but drops
// its "[json.exception...]" tag, so callers can put it in front of a player as it is.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hadal {

inline nlohmann::json ParseJsonDocument(std::string_view text) {
  try {
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, true, true);
  } catch (const nlohmann::json::parse_error& e) {
    const std::string what = e.what();
    const auto tag = what.find("] ");
    throw std::runtime_error(tag == std::string::npos ? what : what.substr(tag + 2));
  }
}

}  // namespace hadal

#include "engine/console/RecordingStart.h"

#include <cstdlib>

#include "engine/console/Commands.h"
#include "engine/console/Console.h"

namespace hadal {

std::string RecordingStartLine(const RecordingStart& start) {
  // A scene name is one word of letters and digits (the scene list's own rule), so it needs
  // no quotes.
  return "recording seed " + std::to_string(start.seed) + " scene " + start.scene;
}

std::optional<RecordingStart> ParseRecordingStart(const std::vector<std::string>& words) {
  if (words.size() != 5 || words[0] != "recording" || words[1] != "seed" || words[3] != "scene")
    return std::nullopt;
  const std::string& n = words[2];
  if (n.empty() || n.size() > 10 || n.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const unsigned long long seed = std::strtoull(n.c_str(), nullptr, 10);
  if (seed > 0xffffffffull) return std::nullopt;
  RecordingStart start;
  start.seed = static_cast<std::uint32_t>(seed);
  start.scene = ParseText(words[4]);
  if (start.scene.empty()) return std::nullopt;
  return start;
}

std::optional<RecordingStart> ReadRecordingStart(std::istream& in) {
  // Comments come first in a recording; a script that runs a command before ever naming its
  // start is no recording. Lines are read a character at a time up to a bound, so that a
  // script of one endless line is given up on here rather than read into memory.
  constexpr std::size_t kLongestLine = 4096;
  for (int read = 0; read < 64; ++read) {
    std::string line;
    char c = 0;
    while (in.get(c) && c != '\n') {
      if (line.size() == kLongestLine) return std::nullopt;
      line += c;
    }
    if (!in && line.empty()) return std::nullopt;
    const auto words = Console::Split(Console::StripComment(line));
    if (!words.empty()) return ParseRecordingStart(words);
  }
  return std::nullopt;
}

}  // namespace hadal

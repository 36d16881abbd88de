// A recording's first command line, `recording seed N scene NAME`: the seed and the first
// scene of the run it recorded. The program reads it before it makes the engine, so that
// `hadal --headless --script FILE` alone replays the run as it started.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace hadal {

struct RecordingStart {
  std::uint32_t seed = 1;
  std::string scene;
};

// The line for a run that started so.
std::string RecordingStartLine(const RecordingStart& start);
// The words of a `recording` line as a start; nullopt unless they are exactly one.
std::optional<RecordingStart> ParseRecordingStart(const std::vector<std::string>& words);
// The start a script names in its first command line (comments and blank lines before it are
// passed over); nullopt for a script that is no recording. Reads no further than that line.
std::optional<RecordingStart> ReadRecordingStart(std::istream& in);

}  // namespace hadal

// The log: every line to stderr and to a log file, and kept for the console's `log` command.
// Memory holds only the latest kMaxKeptLines lines (the file has them all), so a game left
// running for hours, or a flood of warnings, does not grow the log without end.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Diagnostics.h"
#include "engine/core/FileText.h"
#include "platform/Log.h"

namespace hadal {

class FileLog : public ILog, public ILogHistory {
 public:
  // An empty path logs to stderr only; quiet keeps stderr for errors alone. A log file that is
  // not a regular file of its own (a FIFO, a link) is refused, said once, and stderr goes on.
  explicit FileLog(const std::string& path = "", bool quiet = false);
  void Write(LogLevel level, std::string_view message) override;
  std::vector<std::string> TakeRecent() override;
  static constexpr std::size_t kMaxKeptLines = 1000;
  // The latest lines, oldest first.
  const std::deque<std::string>& all() const { return all_; }

 private:
  FileHandle file_;
  bool quiet_;
  std::deque<std::string> recent_;
  std::deque<std::string> all_;
};

}  // namespace hadal

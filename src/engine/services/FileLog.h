// The log: every line to stderr and to a log file, and kept for the console's `log` command.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Diagnostics.h"
#include "platform/Log.h"

namespace hadal {

class FileLog : public ILog, public ILogHistory {
 public:
  // An empty path logs to stderr only; quiet keeps stderr for errors alone.
  explicit FileLog(const std::string& path = "", bool quiet = false);
  void Write(LogLevel level, std::string_view message) override;
  std::vector<std::string> TakeRecent() override;
  const std::vector<std::string>& all() const { return all_; }

 private:
  std::ofstream file_;
  bool quiet_;
  std::vector<std::string> recent_;
  std::vector<std::string> all_;
};

}  // namespace hadal

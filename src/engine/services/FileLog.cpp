#include "engine/services/FileLog.h"

#include <iostream>
#include <utility>

namespace hadal {

FileLog::FileLog(const std::string& path, bool quiet) : quiet_(quiet) {
  if (!path.empty()) file_.open(path, std::ios::app);
}

void FileLog::Write(LogLevel level, std::string_view message) {
  const char* prefix = level == LogLevel::Error ? "ERROR: " : level == LogLevel::Warning ? "" : "";
  std::string line = std::string(prefix) + std::string(message);
  if (!quiet_ || level == LogLevel::Error) std::cerr << line << '\n';
  if (file_) file_ << line << '\n' << std::flush;
  recent_.push_back(line);
  all_.push_back(std::move(line));
}

std::vector<std::string> FileLog::TakeRecent() { return std::exchange(recent_, {}); }

}  // namespace hadal

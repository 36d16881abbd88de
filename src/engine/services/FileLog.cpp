/*
 * Sends each log line to stderr, to an optional file and to two bounded lists in memory: one that
 * TakeRecent drains and one that stays.
 */
#include "engine/services/FileLog.h"

#include <iostream>
#include <utility>

namespace hadal {

FileLog::FileLog(const std::string& path, bool quiet) : quiet_(quiet) {
  if (path.empty()) return;
  try {
    file_ = OpenAppendFile(path);
  } catch (const FileTextError& e) {
    // The file is still unset here, so this line reaches stderr (even when quiet, being an error)
    // and memory.
    Write(LogLevel::Error, path + " " + e.what() + "; the log goes to the terminal only");
  }
}

void FileLog::Write(LogLevel level, std::string_view message) {
  const char* prefix = level == LogLevel::Error ? "ERROR: " : level == LogLevel::Warning ? "" : "";
  std::string line = std::string(prefix) + std::string(message);
  if (!quiet_ || level == LogLevel::Error) std::cerr << line << '\n';
  // One failed write drops the file, and later lines skip it.
  if (file_ && !WriteAll(file_, line + '\n')) file_ = FileHandle();
  recent_.push_back(line);
  if (recent_.size() > kMaxKeptLines) recent_.pop_front();
  // The line is moved from here, so this comes after its other uses.
  all_.push_back(std::move(line));
  if (all_.size() > kMaxKeptLines) all_.pop_front();
}

std::vector<std::string> FileLog::TakeRecent() {
  std::vector<std::string> out(std::make_move_iterator(recent_.begin()),
                               std::make_move_iterator(recent_.end()));
  recent_.clear();
  return out;
}

}  // namespace hadal

// The one way the engine opens a file it reads or appends to: without blocking, and only when
// it is a regular file. Reading whole data files is declared with the platform (game code reads
// its links file the same way); appending, for the log, is the engine's alone.
#pragma once

#include <string>

#include "platform/DataFile.h"

namespace hadal {

// A file descriptor closed when it goes.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle();
  FileHandle(FileHandle&& other) noexcept : fd_(other.Release()) {}
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_ = -1;
};

// Opens `path` for appending, made if missing. Throws FileTextError when it is a symlink (never
// followed: a link could send the writes anywhere), not a regular file, or cannot be opened.
FileHandle OpenAppendFile(const std::string& path);

// Writes all of `text` (a short write is retried); false when the file refuses it.
bool WriteAll(const FileHandle& file, const std::string& text);

}  // namespace hadal

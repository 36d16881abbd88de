#include "engine/core/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hadal {
namespace {

[[noreturn]] void Fail(const char* what) {
  const int error = errno;
  throw FileTextError(std::string(what) + ": " + std::strerror(error), error);
}

// What an open file is; anything but a regular file is refused.
struct stat RegularFile(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) Fail("cannot be read");
  if (!S_ISREG(st.st_mode)) throw FileTextError("is not a regular file");
  return st;
}

}  // namespace

FileHandle::~FileHandle() {
  if (fd_ >= 0) ::close(fd_);
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.Release();
  }
  return *this;
}

std::string ReadDataFile(const std::string& path) {
  // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
  const FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!file) Fail("cannot be read");
  const struct stat st = RegularFile(file.get());
  if (static_cast<std::size_t>(st.st_size) > kMaxDataFileBytes)
    throw FileTextError("is larger than " + std::to_string(kMaxDataFileBytes >> 20) + " MB");
  std::string text;
  text.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  // The file may grow while we read: never past the cap, and what was there when we looked.
  while (done < text.size()) {
    const ssize_t n = ::read(file.get(), text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("cannot be read");
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  text.resize(done);
  return text;
}

FileHandle OpenAppendFile(const std::string& path) {
  // O_NONBLOCK: a FIFO with no reader fails at once (ENXIO) instead of waiting for one.
  FileHandle file(::open(
      path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!file) {
    if (errno == ELOOP) throw FileTextError("is a symbolic link, which is not followed");
    if (errno == ENXIO) throw FileTextError("is not a regular file");
    Fail("cannot be written");
  }
  RegularFile(file.get());
  // A regular file never blocks; the flag goes so that writes behave as ordinary ones.
  const int flags = ::fcntl(file.get(), F_GETFL);
  if (flags >= 0) ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK);
  return file;
}

bool WriteAll(const FileHandle& file, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(file.get(), text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace hadal

#include "engine/core/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hadal {
namespace {

// The failure of the call just made, read from errno before anything else can change it.
FileTextError CannotRead() {
  const int error = errno;
  return FileTextError(std::string("cannot be read: ") + std::strerror(error), error);
}

}  // namespace

std::string ReadDataFile(const std::string& path) {
  // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw CannotRead();
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) throw CannotRead();
  if (!S_ISREG(st.st_mode)) throw FileTextError("is not a regular file");
  if (static_cast<std::size_t>(st.st_size) > kMaxDataFileBytes)
    throw FileTextError("is larger than " + std::to_string(kMaxDataFileBytes >> 20) + " MB");
  std::string text;
  text.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  // The file may grow while we read: never past the cap, and what was there when we looked.
  while (done < text.size()) {
    const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw CannotRead();
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  text.resize(done);
  return text;
}

}  // namespace hadal

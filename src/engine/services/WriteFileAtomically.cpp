/*
 * Writes the text to a temporary file beside the target, syncs and closes it, renames it over the
 * target and then syncs the folder. That order is what keeps a half-written file from ever
 * standing under the real name. Errors up to and including the rename are thrown after the
 * temporary file is removed. WriteAll also serves callers that bring their own descriptor.
 */
#include "engine/services/WriteFileAtomically.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace hadal {
namespace fs = std::filesystem;

void WriteAll(int fd, const char* data, std::size_t size, const std::string& what) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0) {
      // A signal came before any byte was written, so the same range is tried again.
      if (errno == EINTR) continue;
      throw std::runtime_error("cannot write " + what + ": " + std::strerror(errno));
    }
    done += static_cast<std::size_t>(n);
  }
}

namespace {

// A name in the file's folder that no other write, in this process or another, is using.
std::string UniqueTempName(const std::string& path) {
  // The process id separates running processes, the counter separates calls within one, and the
  // clock guards against a leftover from an earlier process that had the same id.
  static std::atomic<unsigned> counter{0};
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return AtomicTemporaryPrefix(path) + std::to_string(::getpid()) + "-" +
         std::to_string(++counter) + "-" +
         std::to_string(static_cast<unsigned long long>(now) % 1000000007ull);
}

void Step(const AtomicWriteStep& onStep, const char* step) {
  if (onStep) onStep(step);
}

}  // namespace

std::string AtomicTemporaryPrefix(const std::string& path) {
  return path + ".tmp-";
}

void WriteFileAtomically(const std::string& path, const std::string& text, mode_t mode,
                         const AtomicWriteStep& onStep) {
  const fs::path target(path);
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::error_code made;
  fs::create_directories(dir, made);
  if (made) throw std::runtime_error("cannot create " + dir.string() + ": " + made.message());
  // A fresh name opened exclusively: two writers (two instances) never write into one file.
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    tmp = UniqueTempName(path);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // Only a name already taken is worth another try; other errors would just repeat.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) throw std::runtime_error("cannot create " + tmp + ": " + std::strerror(errno));
  try {
    // The bits are set on the open file, past the process's umask, before the name is taken.
    if (::fchmod(fd, mode) != 0)
      throw std::runtime_error("cannot set the permissions of " + tmp + ": " +
                               std::strerror(errno));
    // The text is written in two parts only so that the "write" step falls between them.
    const std::size_t half = text.size() / 2;
    WriteAll(fd, text.data(), half, tmp);
    Step(onStep, "write");
    WriteAll(fd, text.data() + half, text.size() - half, tmp);
    Step(onStep, "fsync");
    // Without this the rename could reach the disk before the text, and a power cut would leave an
    // empty or partial file under the real name.
    if (::fsync(fd) != 0)
      throw std::runtime_error("cannot sync " + tmp + ": " + std::strerror(errno));
  } catch (...) {
    ::close(fd);
    ::unlink(tmp.c_str());
    throw;
  }
  // This stands outside the try block because the descriptor must not be closed twice. Some file
  // systems report a failed write only here.
  if (::close(fd) != 0) {
    // Copied first, since unlink may change errno.
    const std::string err = std::strerror(errno);
    ::unlink(tmp.c_str());
    throw std::runtime_error("cannot write " + tmp + ": " + err);
  }
  Step(onStep, "rename");
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    const std::string err = std::strerror(errno);
    ::unlink(tmp.c_str());
    throw std::runtime_error("cannot replace " + path + ": " + err);
  }
  Step(onStep, "renamed");
  // The new file is already in place, so a folder that cannot be opened or synced is not reported
  // as a failed write.
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

}  // namespace hadal

/*
 * Claims the save folder in the constructor, which stops at the first failed check and leaves the
 * reason in whyNotSaving_. Only when every check passes does lockFd_ stay open, holding the lock
 * until destruction.
 */
#include "engine/services/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace hadal {
namespace fs = std::filesystem;

DataFolder::DataFolder(std::string dir) : dir_(std::move(dir)) {
  if (dir_.empty()) {
    whyNotSaving_ = "there is no folder to save in";
    return;
  }
  std::error_code ec;
  fs::create_directories(dir_, ec);
  // Also catches a failed creation, whose error is not looked at separately.
  if (!fs::is_directory(dir_, ec)) {
    whyNotSaving_ = "the save folder " + dir_ + " is not a folder";
    return;
  }
  // Set before the write check, so a read-only folder still counts as readable.
  readable_ = ::access(dir_.c_str(), R_OK | X_OK) == 0;
  if (::access(dir_.c_str(), W_OK) != 0) {
    whyNotSaving_ = "the save folder " + dir_ + " is read-only";
    return;
  }
  // The lock is a separate file that is never replaced, so it outlives every save.
  const std::string lock = dir_ + "/hadal.lock";
  lockFd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd_ < 0) {
    whyNotSaving_ = "the save folder " + dir_ + " cannot be locked (" + std::strerror(errno) + ")";
    return;
  }
  // LOCK_NB fails at once instead of waiting for the other holder.
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    whyNotSaving_ =
        errno == EWOULDBLOCK
            ? "another copy of the game is using the save folder " + dir_
            : "the save folder " + dir_ + " cannot be locked (" + std::strerror(errno) + ")";
    ::close(lockFd_);
    // Keeps the destructor from closing the descriptor again.
    lockFd_ = -1;
  }
}

DataFolder::~DataFolder() {
  if (lockFd_ >= 0) ::close(lockFd_);  // closing releases the lock
}

}  // namespace hadal

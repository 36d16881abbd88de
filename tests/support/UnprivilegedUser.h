// Permission bits bind only a user who is not root, and the tests (CI among them) may run as
// root. While an UnprivilegedUser lives, the process acts as the unprivileged "nobody" (uid and
// gid 65534) when it started as root, and regains root when it goes; as anyone else it changes
// nothing. A test of what a file's permissions stop then means the same on every machine.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace hadal::test {

class UnprivilegedUser {
 public:
  static constexpr uid_t kNobody = 65534;

  // `folder` (and what is in it) is handed to that user first, so the test can still work in it.
  explicit UnprivilegedUser(const std::string& folder) : wasRoot_(::geteuid() == 0) {
    if (!wasRoot_) return;
    HandOver(folder);
    if (::setegid(kNobody) != 0 || ::seteuid(kNobody) != 0)
      throw std::runtime_error(std::string("cannot act as an unprivileged user: ") +
                               std::strerror(errno));
  }
  ~UnprivilegedUser() {
    if (!wasRoot_) return;
    // Both calls work for a process whose saved user is root.
    (void)::seteuid(0);
    (void)::setegid(0);
  }
  UnprivilegedUser(const UnprivilegedUser&) = delete;
  UnprivilegedUser& operator=(const UnprivilegedUser&) = delete;

 private:
  static void HandOver(const std::string& folder) {
    namespace fs = std::filesystem;
    auto own = [](const fs::path& p) {
      if (::lchown(p.c_str(), kNobody, kNobody) != 0)
        throw std::runtime_error("cannot hand " + p.string() + " over: " + std::strerror(errno));
    };
    own(folder);
    for (const auto& e : fs::recursive_directory_iterator(folder)) own(e.path());
  }

  bool wasRoot_;
};

}  // namespace hadal::test

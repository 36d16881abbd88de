#include "engine/services/FilePreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/services/UserDataSync.h"
#include "platform/Log.h"
#include "platform/Value.h"

namespace hadal {
namespace fs = std::filesystem;

FilePreferenceStore::FilePreferenceStore(std::string path, ILog* log)
    : path_(std::move(path)), log_(log) {
  Load();
}

std::string FilePreferenceStore::GetString(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string() : it->second;
}

void FilePreferenceStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
}

void FilePreferenceStore::Load() {
  std::error_code ec;
  if (!fs::exists(path_, ec)) return;  // no file yet: an empty store
  std::ifstream in(path_, std::ios::binary);
  if (!in) {
    // Starting empty and saving later would replace it: keep it instead.
    MoveAside(std::string("cannot be read: ") + std::strerror(errno));
    return;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  in.close();
  try {
    const Value doc = ParseJson(ss.str());
    if (!doc.isObject()) throw std::runtime_error("not a JSON object");
    std::map<std::string, std::string> values;
    for (const auto& [k, v] : doc.asObject()) {
      if (!v.isString()) throw std::runtime_error("the value of \"" + k + "\" is not a string");
      values[k] = v.asString();
    }
    values_ = std::move(values);
  } catch (const std::exception& e) {
    MoveAside(e.what());
  }
}

void FilePreferenceStore::MoveAside(const std::string& why) {
  std::string aside;
  for (int n = 1;; ++n) {
    aside = path_ + ".corrupt-" + std::to_string(n);
    if (!fs::exists(aside)) break;
  }
  std::error_code ec;
  fs::rename(path_, aside, ec);
  if (!log_) return;
  if (ec) {
    log_->Write(LogLevel::Error, "preferences file " + path_ + " is damaged (" + why +
                                     ") and cannot be moved aside (" + ec.message() +
                                     "); starting with empty preferences");
    return;
  }
  log_->Write(LogLevel::Warning, "preferences file " + path_ + " is damaged (" + why +
                                     "); kept as " + aside + ", starting with empty preferences");
}

namespace {

void WriteAll(int fd, const std::string& data, const std::string& what) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("cannot write " + what + ": " + std::strerror(errno));
    }
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

void FilePreferenceStore::Save() {
  Value::Object o;
  for (const auto& [k, v] : values_) o.emplace_back(k, v);
  const std::string text = ToJson(Value(o), true) + "\n";

  const fs::path target(path_);
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  fs::create_directories(dir);
  const std::string tmp = path_ + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot create " + tmp + ": " + std::strerror(errno));
  try {
    WriteAll(fd, text, tmp);
    if (::fsync(fd) != 0) throw std::runtime_error("cannot sync " + tmp + ": " + std::strerror(errno));
  } catch (...) {
    ::close(fd);
    ::unlink(tmp.c_str());
    throw;
  }
  ::close(fd);
  if (::rename(tmp.c_str(), path_.c_str()) != 0) {
    const std::string err = std::strerror(errno);
    ::unlink(tmp.c_str());
    throw std::runtime_error("cannot replace " + path_ + ": " + err);
  }
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  SyncUserData();
}

}  // namespace hadal

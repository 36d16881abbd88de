#include "engine/services/FilePreferenceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/core/FileText.h"
#include "engine/services/UserDataSync.h"
#include "engine/services/WriteFileAtomically.h"
#include "platform/Log.h"
#include "platform/Value.h"

namespace hadal {
namespace fs = std::filesystem;

namespace {

// HADAL_STORE_TEST_HOOK=STEP[:N][:abort] pauses the game (or aborts it) at one step of its Nth
// save (default the first), so the kill test can strike exactly there: "write" (half the text
// written), "fsync", "rename" (just before it) or "renamed" (just after). Off unless set.
void TestHook(const char* step) {
  static const char* hook = std::getenv("HADAL_STORE_TEST_HOOK");
  if (!hook) return;
  static int saves = 0;
  const std::string spec = hook;
  const std::string name = spec.substr(0, spec.find(':'));
  if (std::string(step) == "write") ++saves;  // every save passes here first
  if (name != step) return;
  const auto colon = spec.find(':');
  const int nth =
      colon != std::string::npos && std::isdigit(static_cast<unsigned char>(spec[colon + 1]))
          ? std::atoi(spec.c_str() + colon + 1)
          : 1;
  if (saves != nth) return;
  if (spec.find(":abort") != std::string::npos) std::abort();
  ::write(2, "store-hook ", 11);
  ::write(2, step, std::strlen(step));
  ::write(2, "\n", 1);
  ::pause();  // until killed
}

// A store key as part of a file name: letters, digits, "-" and "_" only, so that no key can
// name a file outside the store's folder.
bool UsableInFileName(const std::string& key) {
  return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
  });
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::string path, ILog* log, std::string whyNotSaving)
    : path_(std::move(path)), log_(log), savingOff_(std::move(whyNotSaving)) {
  if (!path_.empty()) Load();
}

std::string FilePreferenceStore::GetString(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string() : it->second;
}

void FilePreferenceStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
}

// A save cut off by a crash leaves its temporary file behind; the instance that may save (and
// so holds the folder) clears them away.
void FilePreferenceStore::RemoveStaleTemporaries() {
  const fs::path target(path_);
  const std::string prefix = fs::path(AtomicTemporaryPrefix(path_)).filename().string();
  std::error_code ec;
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().filename().string().rfind(prefix, 0) == 0) fs::remove(e.path(), ec);
}

void FilePreferenceStore::Load() {
  if (savingOff_.empty()) RemoveStaleTemporaries();
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path_, ec))) return;  // no file yet: an empty store
  std::string text;
  try {
    text = ReadDataFile(path_);
  } catch (const FileTextError& e) {
    // A file the game may not read is the player's, not damage: it stays where it is, and
    // nothing is saved over it.
    if (e.errorNumber == EACCES || e.errorNumber == EPERM) {
      Refuse("the preferences file " + path_ + " " + e.what());
      return;
    }
    // Starting empty and saving later would replace it: keep it instead.
    MoveAside(e.what());
    return;
  }
  if (const std::string why = WhyReadOnly(); !why.empty()) Refuse(why);
  Value doc;
  try {
    doc = ParseJson(text);
    if (!doc.isObject()) throw std::runtime_error("not a JSON object");
  } catch (const std::exception& e) {
    MoveAside(e.what());
    return;
  }
  // Each key stands alone: one bad member must not cost the player the good ones.
  std::vector<std::string> dropped;
  values_.reserve(doc.asObject().size());
  for (auto& [k, v] : doc.asObject()) {
    if (v.isString())
      values_[k] = std::move(v.asString());
    else
      dropped.push_back(k);
  }
  if (dropped.empty()) return;
  const std::string copy = KeepCopyAside(text);
  std::string names;
  for (std::size_t i = 0; i < dropped.size() && i < 5; ++i)
    names += (i ? ", \"" : "\"") + dropped[i] + "\"";
  if (dropped.size() > 5) names += " and " + std::to_string(dropped.size() - 5) + " more";
  if (log_)
    log_->Write(LogLevel::Warning,
                "preferences file " + path_ + ": dropped " + names + " (not a string); " +
                    (copy.empty() ? "the file is left as it is" : "the file is kept as " + copy));
}

void FilePreferenceStore::Refuse(const std::string& why) {
  if (savingOff_.empty()) savingOff_ = why;
  if (log_)
    log_->Write(LogLevel::Warning,
                why + ": it is left as it is, and nothing is saved over it in this run");
}

// A file the player made read-only is not replaced behind their back (a rename would do it
// whatever the file's own bits say); nor is one this user may not write.
std::string FilePreferenceStore::WhyReadOnly() const {
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
      ::faccessat(AT_FDCWD, path_.c_str(), W_OK, AT_EACCESS) != 0)
    return "the preferences file " + path_ + " is read-only";
  return "";
}

std::string FilePreferenceStore::FreeAsideName() const {
  std::error_code ec;
  for (int n = 1;; ++n) {
    std::string aside = path_ + ".corrupt-" + std::to_string(n);
    if (!fs::exists(fs::symlink_status(aside, ec))) return aside;
  }
}

std::string FilePreferenceStore::KeepCopyAside(const std::string& text) {
  if (!savingOff_.empty()) return "";  // the file itself stays as it is
  const std::string aside = FreeAsideName();
  const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return "";
  try {
    WriteAll(fd, text.data(), text.size(), aside);
  } catch (const std::exception&) {
    ::close(fd);
    ::unlink(aside.c_str());
    return "";
  }
  ::close(fd);
  return aside;
}

void FilePreferenceStore::MoveAside(const std::string& why) {
  if (!savingOff_.empty()) {
    if (log_)
      log_->Write(LogLevel::Warning, "preferences file " + path_ + " is damaged (" + why +
                                         "); left as it is, starting with empty preferences");
    return;
  }
  const std::string aside = FreeAsideName();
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

void FilePreferenceStore::Save() {
  if (!savingOff_.empty()) throw std::runtime_error(savingOff_);
  if (path_.empty()) throw std::runtime_error("there is no preferences file");
  // Sorted, so that the same preferences always make the same file.
  std::vector<const std::pair<const std::string, std::string>*> sorted;
  sorted.reserve(values_.size());
  for (const auto& kv : values_) sorted.push_back(&kv);
  std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->first < b->first; });
  Value::Object o;
  o.reserve(sorted.size());
  for (const auto* kv : sorted) o.emplace_back(kv->first, kv->second);
  const std::string text = ToJson(Value(std::move(o)), true) + "\n";

  if (const std::string why = WhyReadOnly(); !why.empty()) throw std::runtime_error(why);
  // The new file keeps the old one's permission bits: a file the player shared with a group,
  // or kept private, stays so.
  mode_t mode = 0600;
  struct stat st {};
  if (::stat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) mode = st.st_mode & 0777;
  WriteFileAtomically(path_, text, mode, TestHook);
  SyncUserData();
}

std::string FilePreferenceStore::KeepCopy(const std::string& name, const std::string& text) {
  if (!savingOff_.empty()) throw std::runtime_error(savingOff_);
  if (path_.empty()) throw std::runtime_error("there is no preferences file");
  if (!UsableInFileName(name))
    throw std::runtime_error("\"" + name + "\" cannot name a file of its own");
  const fs::path target(path_);
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::error_code ec;
  for (int n = 1;; ++n) {
    const std::string copy = (dir / (name + ".damaged-" + std::to_string(n))).string();
    if (fs::exists(fs::symlink_status(copy, ec))) {
      // The same damage seen again (the game started twice before a new save): one copy.
      try {
        if (ReadDataFile(copy) == text) return copy;
      } catch (const FileTextError&) {
      }
      continue;
    }
    WriteFileAtomically(copy, text, 0600);
    SyncUserData();
    return copy;
  }
}

}  // namespace hadal

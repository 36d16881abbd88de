// The preference store: one JSON object of strings in a file, replaced atomically on every
// Save (a temporary file under a name no other process uses is written and synced, renamed
// over the old one, and the folder synced), so a kill at any moment leaves either the old or
// the new file.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/PreferenceStore.h"

namespace hadal {

class ILog;

class FilePreferenceStore : public IPreferenceStore {
 public:
  // Reads the file if it exists. A file that is not a JSON object (or not a regular file, or
  // too large) is moved aside under a new name and the store starts empty; in an object, each
  // member that is not a string is dropped alone, and a copy of the file is kept aside. Each
  // case is one log line. An empty path is a store that is never read. A store made with a
  // reason not to save never writes: not on Save (which throws that reason), nor to set a
  // damaged file aside.
  FilePreferenceStore(std::string path, ILog* log, std::string whyNotSaving = "");

  bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
  std::string GetString(const std::string& key) const override;
  void SetString(const std::string& key, const std::string& value) override;
  // Throws std::runtime_error when the file cannot be replaced, or saving is off; the file on
  // disk is then what it was.
  void Save() override;
  const std::string& path() const { return path_; }

  const std::string& whyNotSaving() const { return savingOff_; }

 private:
  void Load();
  void RemoveStaleTemporaries();
  void MoveAside(const std::string& why);
  std::string KeepCopyAside(const std::string& text);
  std::string FreeAsideName() const;

  std::string path_;
  ILog* log_;
  std::unordered_map<std::string, std::string> values_;
  std::string savingOff_;
};

}  // namespace hadal

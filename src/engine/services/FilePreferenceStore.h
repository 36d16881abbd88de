// The preference store: one JSON object of strings in a file, replaced atomically on every
// Save (a temporary file in the same folder is written and synced, renamed over the old one,
// and the folder synced), so a kill at any moment leaves either the old or the new file.
#pragma once

#include <map>
#include <string>

#include "platform/PreferenceStore.h"

namespace hadal {

class ILog;

class FilePreferenceStore : public IPreferenceStore {
 public:
  // Reads the file if it exists. A file that cannot be read as a JSON object of strings is
  // moved aside under a new name (logged in one line) and the store starts empty.
  FilePreferenceStore(std::string path, ILog* log);

  bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
  std::string GetString(const std::string& key) const override;
  void SetString(const std::string& key, const std::string& value) override;
  void Save() override;
  const std::string& path() const { return path_; }

 private:
  void Load();
  void MoveAside(const std::string& why);

  std::string path_;
  ILog* log_;
  std::map<std::string, std::string> values_;
};

}  // namespace hadal

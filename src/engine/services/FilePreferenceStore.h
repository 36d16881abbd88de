// The preference store: one JSON object of strings in a file, replaced atomically on every
// Save (WriteFileAtomically), so a kill at any moment leaves either the old or the new file.
// The new file keeps the old one's permission bits.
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
  // member that is not a string is dropped alone, and a copy of the file is kept aside. A file
  // the game may not read, or one that is read-only, is the player's choice rather than
  // damage: it is left where it is and the store never writes (an unreadable one starts the
  // store empty). Each case is one log line. An empty path is a store that is never read. A
  // store made with a reason not to save never writes: not on Save (which throws that reason),
  // nor to set a damaged file aside.
  FilePreferenceStore(std::string path, ILog* log, std::string whyNotSaving = "");

  bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
  std::string GetString(const std::string& key) const override;
  void SetString(const std::string& key, const std::string& value) override;
  // Throws std::runtime_error when the file cannot be replaced, or saving is off; the file on
  // disk is then what it was.
  void Save() override;
  // The copy is "NAME.damaged-N" beside the file.
  std::string KeepCopy(const std::string& name, const std::string& text) override;
  const std::string& path() const { return path_; }

  // Why this store never writes: the reason it was made with, or what it found in the file
  // itself ("the preferences file ... is read-only"); "" while it may save.
  const std::string& whyNotSaving() const { return savingOff_; }

 private:
  void Load();
  void RemoveStaleTemporaries();
  void MoveAside(const std::string& why);
  void Refuse(const std::string& why);
  std::string WhyReadOnly() const;
  std::string KeepCopyAside(const std::string& text);
  std::string FreeAsideName() const;

  std::string path_;
  ILog* log_;
  std::unordered_map<std::string, std::string> values_;
  std::string savingOff_;
};

}  // namespace hadal

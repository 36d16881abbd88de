// The user data folder (preferences and the log), claimed for one running game. The game
// saves only when the folder exists, is a writable folder and no other instance holds it;
// otherwise it runs without saving, and `whyNotSaving` says why in a player's words.
#pragma once

#include <string>

namespace hadal {

class DataFolder {
 public:
  // Creates the folder when missing and takes its lock (released when this ends). An empty
  // path means there is no data folder at all.
  explicit DataFolder(std::string dir);
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  const std::string& dir() const { return dir_; }
  // Whether the folder can be read (its preferences are worth loading).
  bool readable() const { return readable_; }
  // "" when this game may save into the folder.
  const std::string& whyNotSaving() const { return whyNotSaving_; }

 private:
  std::string dir_;
  bool readable_ = false;
  std::string whyNotSaving_;
  int lockFd_ = -1;
};

}  // namespace hadal

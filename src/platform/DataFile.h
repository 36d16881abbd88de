// Reading a whole data file (a scene, a recipe, the links file, a shader). Only a regular file
// is read, opened without blocking and at most kMaxDataFileBytes of it: a symlink to a device,
// a FIFO or a folder under a data file's name would otherwise hang the start or fill memory.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace hadal {

inline constexpr std::size_t kMaxDataFileBytes = 16u << 20;  // 16 MB

// A file that cannot be read as a data file; the message says why, without the path.
struct FileTextError : std::runtime_error {
  explicit FileTextError(const std::string& what, int error = 0)
      : std::runtime_error(what), errorNumber(error) {}
  // The errno of the call that failed (EACCES: the file may not be read); 0 when the file was
  // opened but is of the wrong kind or size.
  int errorNumber;
};

// The file's bytes. Throws FileTextError when it is missing, not a regular file, larger than
// kMaxDataFileBytes or unreadable.
std::string ReadDataFile(const std::string& path);

}  // namespace hadal

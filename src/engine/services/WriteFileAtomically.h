// Replaces a file so that a crash, a kill or a full disk at any moment leaves either the old
// file or the new one, never half of each: the text goes into a temporary file under a name no
// other writer uses, which is flushed to the disk, renamed over the old name, and the folder is
// synced so that the rename itself survives a power cut.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>

namespace hadal {

// Called at each step of a write ("write" after half the text, "fsync", "rename" just before
// it, "renamed" just after), so that a kill test can strike exactly there.
using AtomicWriteStep = std::function<void(const char* step)>;

// Writes `text` as the file `path`, with permission bits `mode`, creating its folder if needed.
// Throws std::runtime_error naming the file when it cannot; the old file is then untouched and
// no temporary file is left.
void WriteFileAtomically(const std::string& path, const std::string& text, mode_t mode = 0600,
                         const AtomicWriteStep& onStep = {});

// Writes all `size` bytes to `fd`, retrying short writes; throws std::runtime_error naming
// `what` when the file refuses them.
void WriteAll(int fd, const char* data, std::size_t size, const std::string& what);

// The prefix of the temporary files a write into `path` makes ("prefs.json.tmp-"): a write cut
// off by a crash leaves one behind, and the file's owner clears them away.
std::string AtomicTemporaryPrefix(const std::string& path);

}  // namespace hadal

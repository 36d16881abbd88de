// The preferences file: whatever is on disk, the store loads (or sets the file aside) without
// crashing, and what it keeps is strings.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "engine/services/FilePreferenceStore.h"

namespace {

// Kept for the whole run (never destroyed), so the exit handler can still read it.
const std::string& Dir() {
  static const std::string* const dir = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "hadal-fuzz-prefs-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Dir(), ec);
    });
    return new std::string(pattern);
  }();
  return *dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = Dir() + "/prefs.json";
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  hadal::fuzz::QuietLog log;
  {
    hadal::FilePreferenceStore store(path, &log);
    if (store.HasKey("progress")) (void)store.GetString("progress");
  }
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(Dir(), ec))
    std::filesystem::remove_all(e.path(), ec);
  return 0;
}

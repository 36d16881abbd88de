// The log keeps only its latest lines in memory (the file has them all), so a flood of
// warnings or a game left running for hours does not grow it without end.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/services/FileLog.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

TEST(FileLog, MemoryKeepsTheLatestLinesAndTheFileKeepsThemAll) {
  test::TempDir dir;
  const std::string path = dir.path + "/hadal.log";
  const int lines = static_cast<int>(FileLog::kMaxKeptLines) * 3;
  {
    FileLog log(path, true);
    for (int i = 0; i < lines; ++i) log.Write(LogLevel::Info, "line " + std::to_string(i));
    EXPECT_EQ(log.all().size(), FileLog::kMaxKeptLines);
    EXPECT_EQ(log.all().back(), "line " + std::to_string(lines - 1));
    const auto recent = log.TakeRecent();  // nobody asked for a long while
    ASSERT_EQ(recent.size(), FileLog::kMaxKeptLines);
    EXPECT_EQ(recent.front(), "line " + std::to_string(lines - FileLog::kMaxKeptLines));
    EXPECT_TRUE(log.TakeRecent().empty());
  }
  std::ifstream in(path);
  int count = 0;
  for (std::string l; std::getline(in, l);) ++count;
  EXPECT_EQ(count, lines);
}

}  // namespace
}  // namespace hadal

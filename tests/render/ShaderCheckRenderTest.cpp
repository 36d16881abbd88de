// Most mesh program variants are built only when a frame first draws with them; a mistake in
// a branch only those variants compile must still stop the renderer at start, naming the file,
// not at some later frame of the dive.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/RenderFixture.h"

namespace hadal::test {
namespace {

namespace fs = std::filesystem;

class ShaderCheckTest : public RenderTest {
 protected:
  // A copy of the shipped shaders with `broken` put after the first `#if SPECULAR` of lit.frag:
  // a branch the plain variants built at start leave out.
  std::string AssetsWithBrokenHighlights(const std::string& broken) {
    const fs::path dir =
        fs::temp_directory_path() / ("hadal-shaders-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(HADAL_TEST_ASSET_DIR) / "shaders", dir / "shaders");
    std::ifstream in(dir / "shaders" / "lit.frag");
    std::stringstream text;
    text << in.rdbuf();
    std::string source = text.str();
    const std::size_t at = source.find("#if SPECULAR\n");
    EXPECT_NE(at, std::string::npos);
    source.insert(at + 13, broken + "\n");
    std::ofstream(dir / "shaders" / "lit.frag", std::ios::trunc) << source;
    made_ = dir;
    return dir.string();
  }
  void TearDown() override {
    if (!made_.empty()) fs::remove_all(made_);
    RenderTest::TearDown();
  }
  fs::path made_;
};

TEST_F(ShaderCheckTest, AnErrorInABranchBuiltLaterStopsTheRendererAtStart) {
  const std::string good = AssetsWithBrokenHighlights("");
  EXPECT_NO_THROW(GlRenderer(good, nullptr, [] { return Vec2{320, 240}; }));
  const std::string bad = AssetsWithBrokenHighlights("  this is not a statement;");
  try {
    GlRenderer renderer(bad, nullptr, [] { return Vec2{320, 240}; });
    ADD_FAILURE() << "a renderer started over a lit shader that does not compile";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("lit.frag"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace hadal::test

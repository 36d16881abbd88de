// A font atlas packed on another thread (while the scene draws) is the atlas packed on the
// spot: the same pixels and the same glyph places, for several packed side by side from one
// face.
#include <gtest/gtest.h>

#include <future>
#include <vector>

#include "engine/render/FontFace.h"
#include "engine/render/GlFontAtlas.h"

namespace hadal {
namespace {

TEST(PackFont, AtlasesPackedSideBySideOnOtherThreadsMatchThoseMadeInline) {
  const FontFace face("sans-bold");
  const std::vector<float> sizes{8, 12, 28, 64};
  std::vector<std::future<PackedFont>> packing;
  for (float size : sizes)
    packing.push_back(std::async(std::launch::async, PackFont, std::cref(face), size));
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    SCOPED_TRACE(sizes[i]);
    const PackedFont there = packing[i].get();
    const PackedFont here = PackFont(face, sizes[i]);
    EXPECT_EQ(there.rasterSize, sizes[i]);
    EXPECT_EQ(there.width, here.width);
    EXPECT_EQ(there.height, here.height);
    EXPECT_TRUE(there.pixels == here.pixels);
    for (const std::uint32_t cp : std::vector<std::uint32_t>{'A', 'g', ' ', 0x25B2, 0x2026}) {
      GlyphQuad a, b;
      ASSERT_TRUE(FindGlyph(there, cp, a)) << cp;
      ASSERT_TRUE(FindGlyph(here, cp, b)) << cp;
      EXPECT_EQ(a.x0, b.x0);
      EXPECT_EQ(a.y1, b.y1);
      EXPECT_EQ(a.s0, b.s0);
      EXPECT_EQ(a.t1, b.t1);
    }
    GlyphQuad none;
    EXPECT_FALSE(FindGlyph(there, 0x4E00, none)) << "a glyph no atlas holds";
  }
}

}  // namespace
}  // namespace hadal

// A font atlas lives on the device once it is made: the pixels it was packed into are let go,
// whether it was packed on the spot or ahead on another thread, and both give the same glyphs.
#include <memory>

#include "engine/render/GlFontAtlas.h"
#include "support/RenderFixture.h"

namespace hadal::test {
namespace {

TEST_F(RenderTest, AFontAtlasKeepsNoPixelsOnceMadeAndPackingAheadChangesNoGlyph) {
  const auto context = std::make_shared<const bool>(true);
  GlFontLibrary ahead(context), onTheSpot(context);
  for (const float size : {12.0f, 28.0f, 96.0f}) {
    SCOPED_TRACE(size);
    ahead.Prepare("mono", size);
    std::string error;
    const GlFontAtlas* packedAhead = ahead.Atlas("mono", size, &error);
    const GlFontAtlas* packedHere = onTheSpot.Atlas("mono", size, &error);
    ASSERT_TRUE(packedAhead && packedHere) << error;
    EXPECT_EQ(packedAhead->heldPixelBytes(), 0u);
    EXPECT_EQ(packedHere->heldPixelBytes(), 0u);
    for (const std::uint32_t cp : {std::uint32_t{'M'}, std::uint32_t{0x25B6}}) {
      GlyphQuad a, b;
      ASSERT_TRUE(packedAhead->Glyph(cp, a));
      ASSERT_TRUE(packedHere->Glyph(cp, b));
      EXPECT_EQ(a.x1, b.x1);
      EXPECT_EQ(a.s1, b.s1);
      EXPECT_EQ(a.t0, b.t0);
    }
  }
}

}  // namespace
}  // namespace hadal::test

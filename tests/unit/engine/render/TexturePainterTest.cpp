// The built-in pictures painted on a worker while the window opens are the pictures painted on
// the spot, byte for byte, however the taking and the painting interleave, and each is handed
// over once.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/BuiltinTextures.h"
#include "engine/render/TexturePainter.h"

namespace hadal {
namespace {

void ExpectSamePicture(const std::optional<Image8>& got, const std::string& name) {
  const std::optional<Image8> inline_ = BuiltinTextures::Make(name);
  ASSERT_TRUE(inline_) << name;
  ASSERT_TRUE(got) << name;
  EXPECT_EQ(got->width, inline_->width) << name;
  EXPECT_EQ(got->height, inline_->height) << name;
  EXPECT_TRUE(got->rgba == inline_->rgba) << name << ": a half-painted or different picture";
}

TEST(TexturePainter, HandsOverEveryBuiltInPictureAsPaintedInlineOnce) {
  const std::vector<std::string> names = BuiltinTextures::Names();
  ASSERT_GT(names.size(), 10u);
  for (const bool background : {true, false}) {
    SCOPED_TRACE(background ? "on a worker" : "when taken");
    TexturePainter painter(background);
    // The cheapest last in the queue is taken first: painted here while the worker paints the
    // costly ones, then the rest as they come (finished, being painted, or not reached yet).
    std::vector<std::string> order(names.rbegin(), names.rend());
    for (const std::string& name : order) ExpectSamePicture(painter.Take(name), name);
    for (const std::string& name : names) EXPECT_FALSE(painter.Take(name)) << name;
    EXPECT_FALSE(painter.Take("no such picture"));
  }
}

}  // namespace
}  // namespace hadal

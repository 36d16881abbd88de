// The pictures painted and the faces read on workers while the window opens are what the
// renderer would make on the spot, byte for byte, however the taking and the making interleave,
// and each is handed over once.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/BuiltinTextures.h"
#include "engine/render/RenderHeadStart.h"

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

TEST(RenderHeadStart, HandsOverEveryBuiltInPictureAsPaintedInlineOnce) {
  const std::vector<std::string> names = BuiltinTextures::Names();
  ASSERT_GT(names.size(), 10u);
  for (const bool background : {true, false}) {
    SCOPED_TRACE(background ? "on a worker" : "when taken");
    RenderHeadStart head(background);
    // The last in the queue is taken first: painted here while the worker paints the costly
    // ones, then the rest as they come (finished, being painted, or not reached yet).
    for (auto it = names.rbegin(); it != names.rend(); ++it)
      ExpectSamePicture(head.TakePicture(*it), *it);
    for (const std::string& name : names) EXPECT_FALSE(head.TakePicture(name)) << name;
    EXPECT_FALSE(head.TakePicture("no such picture"));
  }
}

TEST(RenderHeadStart, HandsOverEachFaceAsReadInlineOnce) {
  for (const bool background : {true, false}) {
    SCOPED_TRACE(background ? "on a worker" : "when taken");
    RenderHeadStart head(background);
    for (const char* name : {"mono", "sans", "sans-bold"}) {
      const std::unique_ptr<FontFace> got = head.TakeFace(name);
      ASSERT_TRUE(got) << name;
      const FontFace inline_(name);
      EXPECT_EQ(got->file(), inline_.file()) << name;
      EXPECT_TRUE(std::ranges::equal(got->bytes(), inline_.bytes())) << name;
      EXPECT_EQ(got->Advance('W', 20), inline_.Advance('W', 20)) << name;
      EXPECT_FALSE(head.TakeFace(name)) << name << " handed over twice";
    }
    EXPECT_FALSE(head.TakeFace("serif")) << "not one the game reads ahead";
  }
}

}  // namespace
}  // namespace hadal

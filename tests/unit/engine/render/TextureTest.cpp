// Texture handles: shared while referred to, pictures made from pixels, and the scene-data
// form with its errors.
#include <gtest/gtest.h>

#include "engine/core/ObjectDiagnostics.h"
#include "platform/render/Gradient.h"
#include "platform/render/Texture.h"

namespace hadal {
namespace {

TEST(Texture, HandlesShareOneTextureUntilTheLastGoes) {
  Texture a = Texture::Asset("checker");
  // A weak pointer sees the texture without adding to its use count, so the counts below are of
  // handles alone and its expiry shows that the last handle freed the data.
  std::weak_ptr<TextureData> watch = a.weak();
  {
    const Texture b = a;
    EXPECT_TRUE(a == b);
    EXPECT_EQ(ObjectDiagnostics::UseCount(a), 2);
  }
  EXPECT_EQ(ObjectDiagnostics::UseCount(a), 1);
  a = Texture();
  EXPECT_TRUE(watch.expired());
  // Equality means the same shared texture, not the same name.
  EXPECT_FALSE(Texture::Asset("checker") == Texture::Asset("checker"));  // two loads by name
}

TEST(Texture, PixelsAreCheckedAndCountedAsChanges) {
  // Four bytes a pixel, so 2 x 1 needs eight: one red pixel, then one green.
  Texture t = Texture::FromPixels(2, 1, {255, 0, 0, 255, 0, 255, 0, 255}, "chart");
  EXPECT_EQ(t.kind(), TextureKind::Pixels);
  EXPECT_EQ(t.name(), "chart");
  EXPECT_EQ(t.width(), 2);
  // Only the step from this value is checked, so the test does not depend on where the count
  // starts.
  const int revision = t.data()->revision;
  t.SetPixels(1, 1, {1, 2, 3, 4});
  EXPECT_EQ(t.data()->revision, revision + 1);
  // 2 x 2 needs 16 bytes and gets 4.
  EXPECT_THROW(t.SetPixels(2, 2, {1, 2, 3, 4}), std::invalid_argument);
  // The size fits here (1 x 1, 4 bytes); it is refused because the texture was made from an asset
  // name.
  EXPECT_THROW(Texture::Asset("white").SetPixels(1, 1, {1, 2, 3, 4}), std::logic_error);
}

struct TextureValue {
  const char* json;
  // Otherwise a part of the message that the FieldError must contain.
  const char* error;  // nullptr: accepted
};

class TextureSceneValue : public ::testing::TestWithParam<TextureValue> {};

TEST_P(TextureSceneValue, IsReadOrRefused) {
  Texture t;
  FieldContext ctx;
  const Value v = ParseJson(GetParam().json);
  // An accepted value must read back equal to what was set. Returning here also keeps the null
  // pointer from reaching the find below.
  if (!GetParam().error) {
    TypeOf<Texture>().set(&t, v, ctx);
    EXPECT_EQ(TypeOf<Texture>().get(&t), v);
    return;
  }
  try {
    TypeOf<Texture>().set(&t, v, ctx);
    // FAIL records the failure and returns from the test, so the catch below does not hide it.
    FAIL() << "accepted " << GetParam().json;
  } catch (const FieldError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().error), std::string::npos) << e.what();
  }
}

// The number under renderTexture is refused for its form, while the string gets as far as being
// looked up and fails there.
INSTANTIATE_TEST_SUITE_P(
    Values, TextureSceneValue,
    ::testing::Values(TextureValue{R"("static")", nullptr}, TextureValue{"null", nullptr},
                      TextureValue{R"("")", "not empty"},
                      TextureValue{"[1, 2]", "a texture is an asset name"},
                      TextureValue{R"({"renderTexture": 3})", "a texture is an asset name"},
                      // Outside a scene there is nothing to resolve a path against.
                      TextureValue{R"({"renderTexture": "Rig/Target"})", "cannot resolve"}));

struct GradientCase {
  float t;
  Color expected;
};

class GradientEvaluate : public ::testing::TestWithParam<GradientCase> {};

TEST_P(GradientEvaluate, BlendsBetweenTheKeysAround) {
  Gradient g;
  FieldContext ctx;
  // Keys out of order on purpose: they are sorted when read.
  TypeOf<Gradient>().set(&g, ParseJson(R"([{"time": 1, "color": [0, 0, 1, 0]},
      {"time": 0.25, "color": [1, 0, 0]}, {"time": 0.75, "color": [0, 1, 0]}])"),
                         ctx);
  const Color c = g.Evaluate(GetParam().t);
  EXPECT_NEAR(c.r, GetParam().expected.r, 1e-5f);
  EXPECT_NEAR(c.g, GetParam().expected.g, 1e-5f);
  EXPECT_NEAR(c.b, GetParam().expected.b, 1e-5f);
  EXPECT_NEAR(c.a, GetParam().expected.a, 1e-5f);
}

// Times outside the keys take the nearest one: 0 gives the red of 0.25, and 2 the clear blue of 1.
// 0.875 is halfway from 0.75 to 1, so green and blue are 0.5 each and alpha falls from 1 to 0.5.
// Keys with three numbers have alpha 1.
INSTANTIATE_TEST_SUITE_P(Points, GradientEvaluate,
                         ::testing::Values(GradientCase{0, {1, 0, 0, 1}},
                                           GradientCase{0.25f, {1, 0, 0, 1}},
                                           GradientCase{0.5f, {0.5f, 0.5f, 0, 1}},
                                           GradientCase{0.875f, {0, 0.5f, 0.5f, 0.5f}},
                                           GradientCase{2, {0, 0, 1, 0}}));

TEST(Gradient, AKeyOutsideZeroToOneIsRefused) {
  Gradient g;
  FieldContext ctx;
  // A key's time is refused, not clamped, though Evaluate itself takes times past 1.
  EXPECT_THROW(TypeOf<Gradient>().set(&g, ParseJson(R"([{"time": 1.5, "color": [1, 1, 1]}])"), ctx),
               FieldError);
  EXPECT_EQ(Gradient().Evaluate(0.3f), (Color{1, 1, 1, 1}));  // no keys: white
}

}  // namespace
}  // namespace hadal

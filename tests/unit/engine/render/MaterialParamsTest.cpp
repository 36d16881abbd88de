// What a mesh draws with, read from its material once a frame: the defaults a material leaves
// out, the glow a map gives without a colour, the second tiling, and the clamped glossiness.
#include <gtest/gtest.h>

#include "engine/render/MaterialParams.h"
#include "platform/render/Material.h"

namespace hadal {
namespace {

// Builds materials in code, turns each into a MaterialParams with Of and compares the result field
// by field. The first test runs a table: a case sets at most two named properties on a new
// material, and what it leaves alone must show the defaults, which are no emission, tiling 1 by 1
// and glossiness 0.2. The second covers shader, blend, sides and colour, then a null material,
// which is valid input and gives an opaque grey.
TEST(MaterialParams, ReadsWhatTheMaterialSetsAndFallsBackForTheRest) {
  const Texture picture = Texture::FromPixels(2, 2, std::vector<std::uint8_t>(16, 255));
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas below cannot capture; the texture reaches them as
    // an argument instead.
    void (*set)(Material&, const Texture&);
    glm::vec3 emission;
    glm::vec2 tiling;
    float glossiness;
    bool mainTexture, emissionMap;
  };
  const Case cases[] = {
      {"nothing set", [](Material&, const Texture&) {}, {0, 0, 0}, {1, 1}, 0.2f, false, false},
      {"a glow map alone glows white",
       [](Material& m, const Texture& t) { m.SetTexture("_EmissionMap", t); },
       {1, 1, 1},
       {1, 1},
       0.2f,
       false,
       true},
      {"a glow colour tints the map",
       [](Material& m, const Texture& t) {
         m.SetTexture("_EmissionMap", t);
         // Replaces the white that a map gets on its own. Emission has three components, so the
         // alpha of 1 is dropped.
         m.SetColor("_EmissionColor", {0.5f, 0.25f, 0, 1});
       },
       {0.5f, 0.25f, 0},
       {1, 1},
       0.2f,
       false,
       true},
      {"one tiling both ways",
       [](Material& m, const Texture&) { m.SetFloat("_Tiling", 3); },
       {0, 0, 0},
       {3, 3},
       0.2f,
       false,
       false},
      {"a second tiling along v",
       [](Material& m, const Texture&) {
         m.SetFloat("_Tiling", 3);
         // Replaces the v tiling and does not scale it: 3 and 0.5 give {3, 0.5}, not {3, 1.5}.
         m.SetFloat("_TilingV", 0.5f);
       },
       {0, 0, 0},
       {3, 0.5f},
       0.2f,
       false,
       false},
      {"glossiness held to 0..1",
       [](Material& m, const Texture& t) {
         m.SetFloat("_Glossiness", 4);
         m.SetTexture("_MainTex", t);
       },
       {0, 0, 0},
       {1, 1},
       1.0f,
       true,
       false},
  };
  for (const Case& c : cases) {
    // New for each case, or a property set by one row would carry over into the next.
    Material m;
    c.set(m, picture);
    const MaterialParams p = MaterialParams::Of(&m);
    EXPECT_EQ(p.emission, c.emission) << c.what;
    EXPECT_EQ(p.tiling, c.tiling) << c.what;
    EXPECT_FLOAT_EQ(p.glossiness, c.glossiness) << c.what;
    EXPECT_EQ(static_cast<bool>(p.mainTexture), c.mainTexture) << c.what;
    // The flag and the texture handle must agree, so both are held to the same expected value.
    EXPECT_EQ(p.hasEmissionMap, c.emissionMap) << c.what;
    EXPECT_EQ(static_cast<bool>(p.emissionMap), c.emissionMap) << c.what;
  }
}

TEST(MaterialParams, ShaderBlendAndSidesComeFromTheMaterialAndAMissingOneIsLitGrey) {
  Material m;
  m.shader = "screen";
  m.blend = "additive";
  m.doubleSided = true;
  m.setColor({0, 1, 0, 0.5f});
  const MaterialParams p = MaterialParams::Of(&m);
  EXPECT_FALSE(p.lit);
  EXPECT_EQ(p.blend, Blend::Additive);
  EXPECT_TRUE(p.doubleSided);
  EXPECT_EQ(p.color, glm::vec4(0, 1, 0, 0.5f));

  const MaterialParams none = MaterialParams::Of(nullptr);
  EXPECT_TRUE(none.lit);
  EXPECT_EQ(none.blend, Blend::Opaque);
  EXPECT_EQ(none.color, glm::vec4(0.6f, 0.6f, 0.6f, 1));
  EXPECT_FLOAT_EQ(none.glossiness, 0.2f);
}

}  // namespace
}  // namespace hadal

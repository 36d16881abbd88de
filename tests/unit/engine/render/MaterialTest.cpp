// Materials as scene data and as shared state: named properties, renderers that share one,
// material swaps, and the errors a broken material entry gives.
#include <gtest/gtest.h>

#include "engine/core/WorldControl.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "support/CaseName.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// Loads one room whose objects refer to materials in three ways: by path into a switched-off
// Materials branch, by sitting beside the material, and by a texture that names a render target.
// The fixture opens the room anew for each test, so a test may change shared materials without
// touching the next. Renderers hold a pointer to a material, which is why edits show through all
// that share it while a swap concerns one renderer. The broken entries load in small scenes of
// their own and are judged by the last logged message.
const char* kMonitorRoom = R"({"objects": [
  {"name": "Materials", "active": false, "children": [
    {"name": "Screen", "components": [{"type": "Material", "shader": "screen",
       "colors": {"_Color": [1, 1, 1, 1]}, "textures": {"_MainTex": "testcard"},
       "floats": {"_Glossiness": 0.2}}]},
    {"name": "Off", "components": [{"type": "Material", "colors": {"_Color": [0.1, 0.1, 0.1]}}]}
  ]},
  {"name": "Target", "components": [{"type": "RenderTexture", "width": 320, "height": 240}]},
  {"name": "MonitorA", "components": [{"type": "MeshRenderer", "mesh": "quad",
     "material": "Materials/Screen"}]},
  {"name": "MonitorB", "components": [{"type": "MeshRenderer", "mesh": "quad",
     "material": "Materials/Screen"}]},
  {"name": "Own", "components": [{"type": "Material", "colors": {"_Color": [0, 1, 0]}},
                                 {"type": "MeshRenderer"}]},
  {"name": "Live", "components": [{"type": "Material",
     "textures": {"_MainTex": {"renderTexture": "Target"}}}]}
]})";

class MaterialTest : public ::testing::Test {
 protected:
  void SetUp() override { t.Open("Room", kMonitorRoom); }
  // Dereferences without a check: the object must be active and carry a MeshRenderer.
  MeshRenderer& Renderer(const char* name) {
    return *t.world().FindActive(name)->GetComponent<MeshRenderer>();
  }
  // Looks among inactive objects too, because the Materials parent is switched off and a search
  // for active ones would pass over its children.
  Material& MaterialOf(const char* path) {
    return *t.world().FindIncludingInactive(path)->GetComponent<Material>();
  }
  test::TestEngine t;
};

TEST_F(MaterialTest, SceneDataGivesNamedProperties) {
  const Material& m = MaterialOf("Materials/Screen");
  EXPECT_EQ(m.shader, "screen");
  EXPECT_EQ(m.GetTexture("_MainTex").name(), "testcard");
  EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.2f);
  // The scene never sets this property, so the caller's own default comes back.
  EXPECT_EQ(m.GetColor("_Emission", {0, 0, 0, 0}), (Color{0, 0, 0, 0}));  // fallback
  EXPECT_FALSE(m.HasTexture("_EmissionMap"));
  // The entry lists three numbers; the alpha it leaves out becomes 1.
  EXPECT_EQ(MaterialOf("Materials/Off").color(), (Color{0.1f, 0.1f, 0.1f, 1}));
}

TEST_F(MaterialTest, RenderersSharingAMaterialChangeTogether) {
  Material* shared = Renderer("MonitorA").sharedMaterial();
  // Compares addresses, not contents: two equal copies would fail here, and the edits below would
  // then reach only one monitor.
  ASSERT_EQ(shared, Renderer("MonitorB").sharedMaterial());
  const Texture picture = Texture::Asset("checker");
  shared->SetTexture("_MainTex", picture);
  // The scene gave this material no emission map, so a property added later must be shared as
  // well, not only a changed one.
  shared->SetTexture("_EmissionMap", picture);
  EXPECT_EQ(Renderer("MonitorB").sharedMaterial()->GetTexture("_MainTex"), picture);
  EXPECT_EQ(Renderer("MonitorB").sharedMaterial()->GetTexture("_EmissionMap"), picture);
}

TEST_F(MaterialTest, SwappingTheMaterialOfOneRendererLeavesTheOther) {
  // Points this renderer at another material. The one it leaves is not edited, so MonitorB keeps
  // it.
  Renderer("MonitorA").setMaterial(&MaterialOf("Materials/Off"));
  EXPECT_EQ(Renderer("MonitorA").sharedMaterial(), &MaterialOf("Materials/Off"));
  EXPECT_EQ(Renderer("MonitorB").sharedMaterial(), &MaterialOf("Materials/Screen"));
}

TEST_F(MaterialTest, ARendererWithoutOneUsesTheMaterialBesideIt) {
  // Own's renderer names no material in the scene data, so it falls back to the Material component
  // on the same object.
  EXPECT_EQ(Renderer("Own").sharedMaterial(), &MaterialOf("Own"));
}

TEST_F(MaterialTest, ARenderTargetShowsLive) {
  // The entry names the object Target, and the material gets that target's own texture, not a copy
  // of it. Kind and size therefore come from the RenderTexture, 320 by 240.
  const Texture live = MaterialOf("Live").GetTexture("_MainTex");
  const RenderTexture& rt = *t.world().FindActive("Target")->GetComponent<RenderTexture>();
  EXPECT_EQ(live, rt.texture());
  EXPECT_EQ(live.kind(), TextureKind::RenderTarget);
  EXPECT_EQ(live.width(), 320);
  EXPECT_EQ(live.height(), 240);
}

// One component's JSON and a part of the error it must cause. The message also names the test
// case, so no two may be alike: gtest needs distinct names within a suite.
struct BrokenMaterial {
  const char* entry;
  const char* message;
};

class BrokenMaterialTest : public ::testing::TestWithParam<BrokenMaterial> {};

// Puts the entry on an object called M, the only one in its scene. An engine of its own for each
// case keeps one case's log and scene out of the next.
TEST_P(BrokenMaterialTest, IsALoadErrorNamingTheField) {
  test::TestEngine t;
  t.world().scenes().AddSceneText(
      "Bad",
      std::string(R"({"objects": [{"name": "M", "components": [)") + GetParam().entry + "]}]}");
  WorldControl(t.world()).LoadSceneNow("Bad");
  // A load that fails must not leave the half-built scene as the active one.
  EXPECT_NE(t.world().activeSceneName(), "Bad");
  const auto logged = t.Logged();
  ASSERT_FALSE(logged.empty());
  EXPECT_NE(logged.back().find(GetParam().message), std::string::npos) << logged.back();
}

// The entry that refers to "M" points at its own object, which exists but has no RenderTexture;
// "Nowhere" covers the object that is not there at all. The two give different messages.
INSTANTIATE_TEST_SUITE_P(
    Entries, BrokenMaterialTest,
    ::testing::Values(
        BrokenMaterial{R"({"type": "Material", "shader": "shiny"})", "unknown shader \"shiny\""},
        BrokenMaterial{R"({"type": "Material", "blend": "multiply"})", "unknown blend"},
        BrokenMaterial{R"({"type": "Material", "textures": {"_MainTex": 3}})",
                       "a texture is an asset name"},
        BrokenMaterial{R"({"type": "Material", "textures": {"_MainTex": {"renderTexture": "M"}}})",
                       "\"M\" has no RenderTexture"},
        BrokenMaterial{R"({"type": "MeshRenderer", "mesh": "teapot"})", "unknown mesh \"teapot\""},
        BrokenMaterial{R"({"type": "MeshRenderer", "material": "Nowhere"})",
                       "no object \"Nowhere\""},
        BrokenMaterial{R"({"type": "RenderTexture", "width": 0})", "1 to 4096 pixels"}),
    test::NamedBy<&BrokenMaterial::message>());

// Walks from the component to one texture by name, as a path would. Each step returns a cursor, a
// pointer paired with the type that can read it, so the next step must use both from the same
// cursor. The texture reads back as the asset name the scene data gave.
TEST(MaterialConsole, PropertiesAreReachableByPath) {
  test::TestEngine t;
  t.Open("Room", kMonitorRoom);
  SceneObject& screen = *t.world().FindIncludingInactive("Materials/Screen");
  const ComponentType& type = screen.GetComponent<Material>()->type();
  const Cursor c = type.step(screen.GetComponent<Material>(), "textures");
  const Cursor tex = c.type->step(c.ptr, "_MainTex");
  EXPECT_EQ(tex.type->get(tex.ptr), Value("testcard"));
}

}  // namespace
}  // namespace hadal

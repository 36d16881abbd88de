// The platform adapters in both flavours: the desktop build leaves the scene as it is (and hides
// what only touch devices show), the touch build changes texts, pictures, sizes and effects.
#include <gtest/gtest.h>

#include "engine/services/HeadlessApplication.h"
#include "game/frontend/BuildFlavour.h"
#include "game/frontend/PlatformAdapters.h"
#include "platform/Transform.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// Checks components that change a scene for touch devices or leave it as it is. The table-driven
// test passes the flavour to each `Adapt` by hand, so both outcomes are covered in any build; a
// further test steps one frame and lets the build's own flavour decide. The scene gives each
// adapter a target with a known starting value, so a change and its absence can both be seen. The
// last two tests cover components that follow something other than the flavour: whether the
// application can quit, and the opacity of another image.
const char* kScene = R"({"objects": [
  {"name": "Prompt", "components": [{"type": "TextElement", "text": "PRESS ANY BUTTON TO CONTINUE", "fontSize": 20},
    {"type": "ChangeContinueTextOnAndroid", "text": "Prompt"},
    {"type": "LargerFontOnAndroid", "text": "Prompt", "toSize": 34}]},
  {"name": "Picture", "components": [{"type": "Image", "sprite": "white"},
    {"type": "ChangeSpriteOnAndroid", "img": "Picture", "changeTo": "black"}]},
  {"name": "TouchOnly", "components": [{"type": "HideIfNotAndroid"}]},
  {"name": "DesktopOnly", "components": [{"type": "HideOnAndroid"}]},
  {"name": "Big", "components": [{"type": "ScaleOnAndroid", "toScale": [1.5, 1.5, 1]}]},
  {"name": "Cam", "components": [{"type": "VhsEffect"}, {"type": "DisableVhsEffect", "myVHS": "Cam"},
    {"type": "ResetButtonVisuals"}]}
]})";

// The flavour to apply, followed by the state the scene must be in afterwards.
struct Flavour {
  bool touch;
  const char* prompt;
  float fontSize;
  const char* sprite;
  bool touchOnlyShown;
  bool desktopOnlyShown;
  float scale;
  bool vhs;
};

class Adapters : public ::testing::TestWithParam<Flavour> {};

// Finds inactive objects as well, because some adapters hide their own object. The result is not
// checked for null, so the name and the component must both be in the scene.
template <class T>
T& C(test::TestEngine& t, const char* name) {
  return *t.world().FindIncludingInactive(name)->GetComponent<T>();
}

TEST_P(Adapters, ActAsTheFlavourSays) {
  const Flavour f = GetParam();
  test::TestEngine t;
  t.Open("A", kScene);  // created, not yet started: each Adapt below is the whole effect
  // Sets the sprite by hand so that the desktop case has a named picture to keep.
  C<Image>(t, "Picture").sprite = Texture::Asset("white");
  C<ChangeContinueTextOnAndroid>(t, "Prompt").Adapt(f.touch);
  C<LargerFontOnAndroid>(t, "Prompt").Adapt(f.touch);
  C<ChangeSpriteOnAndroid>(t, "Picture").Adapt(f.touch);
  C<HideIfNotAndroid>(t, "TouchOnly").Adapt(f.touch);
  C<HideOnAndroid>(t, "DesktopOnly").Adapt(f.touch);
  C<ScaleOnAndroid>(t, "Big").Adapt(f.touch);
  C<DisableVhsEffect>(t, "Cam").Adapt(f.touch);
  EXPECT_EQ(C<TextElement>(t, "Prompt").text, f.prompt);
  EXPECT_FLOAT_EQ(C<TextElement>(t, "Prompt").fontSize, f.fontSize);
  EXPECT_EQ(C<Image>(t, "Picture").sprite.name(), f.sprite);
  EXPECT_EQ(t.world().FindIncludingInactive("TouchOnly")->activeSelf(), f.touchOnlyShown);
  EXPECT_EQ(t.world().FindIncludingInactive("DesktopOnly")->activeSelf(), f.desktopOnlyShown);
  EXPECT_FLOAT_EQ(t.world().FindActive("Big")->transform().localScale().x, f.scale);
  EXPECT_EQ(C<VhsEffect>(t, "Cam").enabled(), f.vhs);
}

// The desktop row repeats the scene's own values and differs only in hiding the touch-only object.
// In the touch row each value changes except that object, which stays shown.
INSTANTIATE_TEST_SUITE_P(BothFlavours, Adapters,
                         ::testing::Values(Flavour{false, "PRESS ANY BUTTON TO CONTINUE", 20,
                                                   "white", false, true, 1, true},
                                           Flavour{true, "TOUCH ANYWHERE TO CONTINUE", 34, "black",
                                                   true, false, 1.5f, false}),
                         [](const auto& flavour) {
                           // Names the cases, so that a failure reads ".../Touch" or ".../Desktop"
                           // instead of a number.
                           return flavour.param.touch ? "Touch" : "Desktop";
                         });

TEST(Adapters, TheBuildsOwnFlavourActsOnTheFirstFrame) {
  test::TestEngine t;
  t.Open("A", kScene);
  t.Step();
  EXPECT_EQ(C<TextElement>(t, "Prompt").text,
            kTouchBuild ? "TOUCH ANYWHERE TO CONTINUE" : "PRESS ANY BUTTON TO CONTINUE");
  EXPECT_EQ(t.world().FindIncludingInactive("TouchOnly")->activeSelf(), kTouchBuild);
  EXPECT_EQ(t.world().FindIncludingInactive("DesktopOnly")->activeSelf(), !kTouchBuild);
}

// The quit button stays on the desktop and goes where nothing can be quit (a browser page).
TEST(Adapters, TheQuitButtonIsHiddenOnlyWhereTheProgramCannotQuit) {
  for (const bool canQuit : {true, false}) {
    EngineBackends backends;
    // The factory takes `canQuit` by value and sets it before handing the application over, so the
    // engine never sees it with another answer.
    backends.app = [canQuit](const BackendContext&) {
      auto app = std::make_unique<HeadlessApplication>();
      app->SetCanQuit(canQuit);
      return app;
    };
    test::TestEngine t(1.0f / 60, "", backends);
    t.Open("Q", R"({"objects": [{"name": "Quit", "components": [{"type": "HideIfNoQuit"}]}]})");
    t.Step();
    EXPECT_EQ(t.world().FindIncludingInactive("Quit")->activeSelf(), canQuit) << canQuit;
  }
}

// The puppet's colour is replaced by white and only its opacity depends on the outline. Both
// images start in other colours, so a tint that was kept or copied would show.
TEST(MimickOpacity, LightsThePuppetOnlyFromANinetyPercentOutline) {
  test::TestEngine t;
  t.Open("M", R"({"objects": [
    {"name": "Outline", "components": [{"type": "Image", "color": [0.2, 0.3, 0.4, 0.9]}]},
    {"name": "Puppet", "components": [{"type": "Image", "color": [0.5, 0, 0, 0.5]}]},
    {"name": "M", "components": [{"type": "MimickOpacity", "outline": "Outline", "puppet": "Puppet"}]}]})");
  Image& outline = C<Image>(t, "Outline");
  Image& puppet = C<Image>(t, "Puppet");
  // The limit itself counts as lit. 0.9f is slightly less than the double 0.9, so a comparison
  // made in double would fail the first row. The rows alternate, so the puppet is seen going both
  // up and down.
  for (const auto& [outlineAlpha, puppetAlpha] :
       std::vector<std::pair<float, float>>{{0.9f, 1}, {0.89f, 0.1f}, {1, 1}, {0, 0.1f}}) {
    outline.color.a = outlineAlpha;
    t.Step();
    EXPECT_EQ(puppet.color, (Color{1, 1, 1, puppetAlpha})) << outlineAlpha;
  }
}

}  // namespace
}  // namespace hadal

// The options page and the brightness screen: the page shows the options in force, steps each
// row both ways, stores every key and puts them in force on apply and leaves everything as it
// was on back; the brightness screen moves the final picture's gamma live, stores it on
// confirm, and on the first start stands before the menu until it is confirmed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/common/GameNames.h"
#include "game/common/PlayerOptions.h"
#include "game/core/AndroidMounter.h"
#include "game/frontend/BrightnessCalibrationScript.h"
#include "game/frontend/OptionRow.h"
#include "game/frontend/OptionsPageScript.h"
#include "platform/PreferenceStore.h"
#include "platform/Renderer.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// The page's rows, each a row button with its own label, the settings page it came from, and
// the brightness screen; `mount` goes in front for the boot's version.
std::string OptionsScene(const std::string& mount = "", bool opensMenu = false) {
  auto row = [](const char* name, const char* option) {
    return std::string(R"({"name": ")") + name +
           R"(", "components": [{"type": "OptionRow", "Page": "Options", "Option": ")" + option +
           R"("}, {"type": "TextElement"}]})";
  };
  return R"({"objects": [)" + mount + R"(
    {"name": "Settings", "components": [{"type": "UIGroup", "alpha": 1, "interactable": true}],
     "children": [{"name": "OptionsButton", "components": [{"type": "Button"}]}]},
    {"name": "Options", "components": [{"type": "UIGroup", "alpha": 0, "interactable": false},
       {"type": "OptionsPageScript", "Group": "Options", "SettingsCanvas": "Settings",
        "OptionsButton": "Settings/OptionsButton", "FirstRow": "Options/Comfort",
        "BrightnessRow": "Options/Brightness", "Calibration": "Calibration",
        "BrightnessText": "Options/Brightness", "ComfortText": "Options/Comfort",
        "CaptionSizeText": "Options/CaptionSize", "CaptionBackingText": "Options/CaptionBacking",
        "RumbleText": "Options/Rumble", "HeadphonesText": "Options/Headphones",
        "NavAssistText": "Options/NavAssist"}],
     "children": [)" +
         row("Brightness", "brightness") + "," + row("Comfort", "comfort") + "," +
         row("CaptionSize", "captionsize") + "," + row("CaptionBacking", "captionbacking") + "," +
         row("Rumble", "rumble") + "," + row("Headphones", "headphones") + "," +
         row("NavAssist", "navassist") + R"(]},
    {"name": "Calibration", "components": [{"type": "UIGroup", "alpha": 0, "interactable": false},
       {"type": "BrightnessCalibrationScript", "Group": "Calibration",
        "GammaSlider": "Calibration/Slider", "GammaText": "Calibration/Text",
        "ConfirmButton": "Calibration/Confirm", "BackButton": "Calibration/Back", "OpensMenu": )" +
         (opensMenu ? "true" : "false") + R"(}],
     "children": [
       {"name": "Slider", "components": [{"type": "Slider"}]},
       {"name": "Text", "components": [{"type": "TextElement"}]},
       {"name": "Confirm", "components": [{"type": "Button"}]},
       {"name": "Back", "components": [{"type": "Button"}]}]},
    {"name": "Input", "components": [{"type": "UIInputModule"}]}
  ]})";
}

class OptionsPage : public ::testing::Test {
 protected:
  void SetUp() override {
    t.world().scenes().AddSceneText("Menu", R"({"objects": [{"name": "MenuThing"}]})");
  }
  void Open() {
    t.Open("Menu", OptionsScene());
    // The menu's keys, as the menu's navigation switches them on.
    t.input().GetPlayer(0).SetCategoryEnabled(MapCategory::Menu, true);
    t.Step();
  }
  template <class T>
  T& Comp(const char* path) {
    return *t.world().FindIncludingInactive(path)->GetComponent<T>();
  }
  OptionsPageScript& page() { return Comp<OptionsPageScript>("Options"); }
  BrightnessCalibrationScript& screen() { return Comp<BrightnessCalibrationScript>("Calibration"); }
  const std::string& Label(const char* row) {
    return Comp<TextElement>((std::string("Options/") + row).c_str()).text;
  }
  float Alpha(const char* path) { return Comp<UIGroup>(path).alpha; }
  IPreferenceStore& prefs() { return *t.engine().services().prefs; }
  IRenderer& renderer() { return *t.engine().services().renderer; }
  // Counts the announcements that the options in force changed.
  int Changes() {
    if (!counting_) {
      counting_ = true;
      OptionsInForce::OnChanged.Subscribe([this] { ++changes_; });
    }
    return changes_;
  }

  test::TestEngine t;
  bool counting_ = false;
  int changes_ = 0;
};

TEST_F(OptionsPage, OpensOnWhatIsInForceAndADamagedKeyShowsItsDefault) {
  prefs().SetString(StorageKey::Comfort, "maybe");
  prefs().SetString(StorageKey::CaptionStyle, "large,0");
  prefs().SetString(StorageKey::Rumble, "0.5");
  t.Logged();
  // As the storage mount reads them at start.
  OptionsInForce::current = ReadPlayerOptions(prefs(), t.engine().services().log);
  const std::vector<std::string> logged = t.Logged();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("\"comfort\" is \"maybe\""), std::string::npos) << logged[0];
  Open();
  page().Open();
  EXPECT_EQ(Alpha("Options"), 1);
  EXPECT_EQ(Alpha("Settings"), 0);
  EXPECT_TRUE(Comp<OptionRow>("Options/Comfort").isSelected());
  EXPECT_EQ(Label("Comfort"), "off");
  EXPECT_EQ(Label("CaptionSize"), "large");
  EXPECT_EQ(Label("CaptionBacking"), "off");
  EXPECT_EQ(Label("Rumble"), "50%");
  EXPECT_EQ(Label("Headphones"), "auto");
  EXPECT_EQ(Label("NavAssist"), "off");
  EXPECT_EQ(Label("Brightness"), "1.00");
}

struct StepCase {
  const char* name;
  const char* row;
  int direction;
  const char* label;  // the row's label after the step
  std::function<bool(const PlayerOptions&)> changed;
};

class OptionsPageStep : public OptionsPage, public ::testing::WithParamInterface<StepCase> {};

// From the defaults, one step of the row by the row's own left, right or click.
TEST_P(OptionsPageStep, StepsItsOptionOnThePageAloneUntilApplied) {
  const StepCase& c = GetParam();
  Open();
  page().Open();
  OptionRow& row = Comp<OptionRow>((std::string("Options/") + c.row).c_str());
  if (c.direction < 0) {
    EXPECT_TRUE(row.OnMove(MoveDirection::Left));
  } else if (c.direction > 1) {
    row.OnSubmit();  // a click or Enter steps forward
  } else {
    EXPECT_TRUE(row.OnMove(MoveDirection::Right));
  }
  EXPECT_FALSE(row.OnMove(MoveDirection::Down)) << "up and down still move the selection";
  EXPECT_EQ(Label(c.row), c.label);
  EXPECT_TRUE(c.changed(page().shown()));
  EXPECT_EQ(OptionsInForce::current, PlayerOptions{}) << "nothing is in force before apply";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OptionsPageStep,
    ::testing::Values(
        StepCase{"ComfortRight", "Comfort", 1, "on", [](auto& o) { return o.comfort; }},
        StepCase{"ComfortClick", "Comfort", 2, "on", [](auto& o) { return o.comfort; }},
        StepCase{"SizeUp", "CaptionSize", 1, "large",
                 [](auto& o) { return o.captionSize == CaptionSize::Large; }},
        StepCase{"SizeDown", "CaptionSize", -1, "small",
                 [](auto& o) { return o.captionSize == CaptionSize::Small; }},
        StepCase{"Backing", "CaptionBacking", 1, "off", [](auto& o) { return !o.captionBacking; }},
        StepCase{"RumbleDown", "Rumble", -1, "75%", [](auto& o) { return o.rumble == 0.75f; }},
        StepCase{"RumbleRoundTheEnd", "Rumble", 1, "off", [](auto& o) { return o.rumble == 0; }},
        StepCase{"HeadphonesOn", "Headphones", 1, "on",
                 [](auto& o) { return o.headphones == HeadphonesMode::On; }},
        StepCase{"HeadphonesOffRoundTheEnd", "Headphones", -1, "off",
                 [](auto& o) { return o.headphones == HeadphonesMode::Off; }},
        StepCase{"NavAssist", "NavAssist", 1, "on", [](auto& o) { return o.navAssist; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsPage, ApplyStoresEveryKeyPutsThemInForceAndSaysSo) {
  Open();
  page().Open();
  const int before = Changes();
  page().Step("comfort", 1);
  page().Step("captionsize", -1);
  page().Step("rumble", -1);
  page().Step("navassist", 1);
  page().Apply();
  EXPECT_EQ(Changes(), before + 1);
  EXPECT_TRUE(OptionsInForce::current.comfort);
  EXPECT_EQ(OptionsInForce::current.captionSize, CaptionSize::Small);
  EXPECT_FLOAT_EQ(OptionsInForce::current.rumble, 0.75f);
  EXPECT_TRUE(OptionsInForce::current.navAssist);
  EXPECT_EQ(prefs().GetString(StorageKey::Comfort), "1");
  EXPECT_EQ(prefs().GetString(StorageKey::CaptionStyle), "small,1");
  EXPECT_EQ(prefs().GetString(StorageKey::Rumble), "0.75");
  EXPECT_EQ(prefs().GetString(StorageKey::NavAssist), "1");
  EXPECT_EQ(prefs().GetString(StorageKey::Headphones), "auto");
  EXPECT_FALSE(prefs().HasKey(StorageKey::Brightness)) << "the brightness stays owed";
  // Back on the settings page a frame later, on the button that opened the page.
  EXPECT_EQ(Alpha("Options"), 0);
  t.Step();
  EXPECT_EQ(Alpha("Settings"), 1);
  EXPECT_TRUE(Comp<Button>("Settings/OptionsButton").isSelected());
  // Kept for the next run: a new read of the saved file gives the same options (a new engine
  // starts the options in force afresh, so they are taken first).
  const PlayerOptions applied = OptionsInForce::current;
  test::TestEngine next(1.0f / 60, t.prefsDir());
  EXPECT_EQ(ReadPlayerOptions(*next.engine().services().prefs, nullptr), applied);
}

TEST_F(OptionsPage, BackAndTheBackKeysLeaveEverythingAsItWas) {
  Open();
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "the back key" : "the back button");
    const int before = Changes();
    page().Open();
    page().Step("comfort", 1);
    page().Step("headphones", 1);
    if (byKey) {
      t.input().ScriptSetButton(ActionName::UICancel, true);
      t.Step();
      t.input().ScriptSetButton(ActionName::UICancel, false);
    } else {
      page().Back();
    }
    EXPECT_EQ(Alpha("Options"), 0);
    t.Step();
    EXPECT_EQ(Alpha("Settings"), 1);
    EXPECT_EQ(Changes(), before);
    EXPECT_EQ(OptionsInForce::current, PlayerOptions{});
    EXPECT_FALSE(prefs().HasKey(StorageKey::Comfort));
    // Opened again, the page shows what is in force, not what was dropped.
    page().Open();
    EXPECT_EQ(Label("Comfort"), "off");
    page().Back();
    t.Step();
  }
}

TEST_F(OptionsPage, ARumbleStoredBetweenStepsGoesToTheNearestFirst) {
  OptionsInForce::current.rumble = 0.6f;
  Open();
  page().Open();
  EXPECT_EQ(Label("Rumble"), "60%");
  page().Step("rumble", 1);
  EXPECT_EQ(Label("Rumble"), "50%");
  page().Step("rumble", 1);
  EXPECT_EQ(Label("Rumble"), "75%");
}

TEST_F(OptionsPage, TheBrightnessRowOpensTheScreenWhichMovesTheWholePictureLive) {
  Open();
  page().Open();
  page().Step("comfort", 1);  // a change of the page's own waits for its apply
  page().Step("brightness", 1);
  EXPECT_EQ(Alpha("Options"), 0);
  EXPECT_EQ(Alpha("Calibration"), 1);
  Slider& slider = Comp<Slider>("Calibration/Slider");
  EXPECT_TRUE(slider.isSelected());
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
  slider.SetValue(1.6f);
  EXPECT_FLOAT_EQ(renderer().outputGamma(), 1.6f) << "shown live";
  EXPECT_EQ(Comp<TextElement>("Calibration/Text").text, "1.60");

  // Back: the picture as it was, nothing stored, the page again on its brightness row.
  screen().Back();
  EXPECT_FLOAT_EQ(renderer().outputGamma(), 1.0f);
  EXPECT_FALSE(prefs().HasKey(StorageKey::Brightness));
  t.Step();
  EXPECT_EQ(Alpha("Options"), 1);
  EXPECT_TRUE(Comp<OptionRow>("Options/Brightness").isSelected());
  EXPECT_EQ(Label("Comfort"), "on");

  // Confirm: stored and in force at once, and the page shows it.
  const int before = Changes();
  page().Step("brightness", 1);
  slider.SetValue(1.4f);
  screen().Confirm();
  EXPECT_EQ(Changes(), before + 1);
  EXPECT_FLOAT_EQ(OptionsInForce::current.gamma, 1.4f);
  EXPECT_TRUE(OptionsInForce::current.brightnessSet);
  EXPECT_EQ(prefs().GetString(StorageKey::Brightness), "1.4");
  EXPECT_FALSE(prefs().HasKey(StorageKey::Comfort)) << "the page's other rows wait for apply";
  EXPECT_EQ(Label("Brightness"), "1.40");
  EXPECT_EQ(Alpha("Calibration"), 0);
  t.Step();
  EXPECT_EQ(Alpha("Options"), 1);
}

// The boot: the storage mount, and the brightness screen that stands before the menu.
const char* kMount =
    R"({"name": "Mount", "components": [{"type": "AndroidMounter", "Calibration": "Calibration"}]},)";

TEST_F(OptionsPage, TheFirstStartAsksForTheBrightnessBeforeTheMenu) {
  AndroidMounter::cachedProgress.clear();
  t.Open("BootTest", OptionsScene(kMount, true));
  t.Step(3);
  EXPECT_EQ(t.world().activeSceneName(), "BootTest") << "no menu yet";
  EXPECT_EQ(Alpha("Calibration"), 1);
  EXPECT_FALSE(t.world().FindIncludingInactive("Calibration/Back")->activeSelf())
      << "no way past but confirm";
  // The back keys do not skip it.
  t.input().ScriptSetButton(ActionName::UICancel, true);
  t.Step();
  t.input().ScriptSetButton(ActionName::UICancel, false);
  EXPECT_EQ(Alpha("Calibration"), 1);
  Comp<Slider>("Calibration/Slider").SetValue(1.25f);
  EXPECT_FLOAT_EQ(renderer().outputGamma(), 1.25f);
  screen().Confirm();
  t.Step();
  EXPECT_EQ(t.world().activeSceneName(), "Menu");
  EXPECT_EQ(prefs().GetString(StorageKey::Brightness), "1.25");
  EXPECT_FLOAT_EQ(renderer().outputGamma(), 1.25f) << "the menu is drawn at the new gamma";
}

TEST_F(OptionsPage, AStartWithABrightnessChosenGoesStraightToTheMenuAtThatGamma) {
  prefs().SetString(StorageKey::Brightness, "0.8");
  prefs().Save();
  test::TestEngine again(1.0f / 60, t.prefsDir());
  again.world().scenes().AddSceneText("Menu", R"({"objects": [{"name": "MenuThing"}]})");
  AndroidMounter::cachedProgress.clear();
  again.Open("BootTest", OptionsScene(kMount, true));
  again.Step(2);
  EXPECT_EQ(again.world().activeSceneName(), "Menu");
  EXPECT_FLOAT_EQ(again.engine().services().renderer->outputGamma(), 0.8f);
  // Whatever acts on the options follows a change while the run goes on.
  OptionsInForce::current.gamma = 1.7f;
  OptionsInForce::OnChanged.Raise();
  EXPECT_FLOAT_EQ(again.engine().services().renderer->outputGamma(), 1.7f);
}

}  // namespace
}  // namespace hadal

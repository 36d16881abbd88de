// The settings line: reading it into "PERSIST" field by field, writing it from the page, the
// on/off conversions, the display line of its own, and the list of resolutions.
#include <gtest/gtest.h>

#include <tuple>

#include "platform/PreferenceStore.h"
#include "platform/Renderer.h"
#include "support/CaseName.h"
#include "support/MenuTestSupport.h"

namespace hadal {
namespace {

// Follows two stored lines between text, memory and the settings page. The settings line is read
// field by field into "PERSIST", and the fields before a bad one keep their effect; the display
// line is taken whole or refused whole. Applying the page writes both lines and puts them in
// force. Stored values are set before the menu opens, except where a test calls the read itself.
// The resolution tests supply their own list of display modes, from which the menu builds its
// choices.
struct ReadCase {
  const char* line;
  bool invert;
  float sensitivity;
  int fov;
  bool warns;  // a line that stops early says so in the log
};

class SettingsRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SettingsRead, FillsPersistInOrderAndStopsAtTheFirstBadField) {
  const ReadCase c = GetParam();
  test::MenuFixture f;
  f.Open();
  // Opening with nothing stored logs a warning. Taking the log here discards it, so that the later
  // check sees only what this read reports.
  f.t.Logged();
  // Start from values no case stores, to see which ones the read reached.
  f.persist().invert = true;
  f.persist().sensitivity = 7.5f;
  f.persist().fov = 99;
  AndroidMounter::cachedSettings = c.line;
  f.menu().LoadSettings();
  EXPECT_EQ(f.persist().invert, c.invert);
  EXPECT_FLOAT_EQ(f.persist().sensitivity, c.sensitivity);
  EXPECT_EQ(f.persist().fov, c.fov);
  // The cap is 144 in each case, even where the line has no fourth field or stops early.
  EXPECT_EQ(f.persist().cap, 144);
  const auto logged = f.t.Logged();
  EXPECT_EQ(!logged.empty(), c.warns) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsRead,
    ::testing::Values(ReadCase{"1,2.5,90,144", true, 2.5f, 90, false},
                      ReadCase{"7,1,65,144", true, 1, 65, false},  // any non-zero is on
                      ReadCase{"0,1,65", false, 1, 65, false},     // no fourth field
                      ReadCase{"1,0.5,80,144,9", true, 0.5f, 80, false},
                      ReadCase{"0,abc,80,144", false, 7.5f, 99, true},  // stops at field 2
                      ReadCase{"1,2", true, 2, 99, true},               // field 3 missing
                      ReadCase{"x,2,80,144", true, 7.5f, 99, true},     // nothing read
                      ReadCase{"0,1.5e0,70.5,144", false, 1.5f, 99, true},
                      // Outside what the page's sliders can set (0.1 to 10, 50 to 100):
                      // refused as a bad field is, the fields before it kept.
                      ReadCase{"1,nan,80,144", true, 7.5f, 99, true},
                      ReadCase{"1,inf,80,144", true, 7.5f, 99, true},
                      ReadCase{"1,-5,80,144", true, 7.5f, 99, true},
                      ReadCase{"1,1e30,80,144", true, 7.5f, 99, true},
                      ReadCase{"1,0.05,80,144", true, 7.5f, 99, true},
                      ReadCase{"0,2,500,144", false, 2, 99, true},
                      ReadCase{"0,2,2147483647,144", false, 2, 99, true},
                      ReadCase{"0,2,-65,144", false, 2, 99, true},
                      // The ends of the ranges are the page's own values.
                      ReadCase{"0,0.1,50,144", false, 0.1f, 50, false},
                      ReadCase{"0,10,100,144", false, 10, 100, false}),
    test::NamedBy<&ReadCase::line>());

TEST(SettingsRead, AFreshInstallWarnsUsesTheDefaultsAndStoresNothing) {
  test::MenuFixture f;
  f.Open();
  const auto logged = f.t.Logged();
  ASSERT_FALSE(logged.empty());
  EXPECT_NE(logged.front().find("WARNING: Settings file not found"), std::string::npos);
  EXPECT_FALSE(f.persist().invert);
  EXPECT_FLOAT_EQ(f.persist().sensitivity, 1);
  EXPECT_EQ(f.persist().fov, 65);
  // Falling back to the defaults must not write them, or a fresh install would look like one with
  // saved settings.
  EXPECT_FALSE(f.t.engine().services().prefs->HasKey("settings"));
  EXPECT_EQ(AndroidMounter::cachedSettings, "");
}

// What the page's controls hold, and the line that has to come from them.
struct WriteCase {
  const char* invert;
  float sensitivity;
  float fov;
  const char* line;
};

class SettingsWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(SettingsWrite, BuildsTheLineFromThePage) {
  const WriteCase c = GetParam();
  test::MenuFixture f;
  f.Open();
  f.Text("Page/Invert").text = c.invert;
  f.SliderAt("Page/Sens").SetValue(c.sensitivity);
  f.SliderAt("Page/Fov").wholeNumbers = false;  // to hold 89.9
  f.SliderAt("Page/Fov").SetValue(c.fov);
  EXPECT_EQ(f.menu().SettingsLineFromPage(), c.line);
}

INSTANTIATE_TEST_SUITE_P(Pages, SettingsWrite,
                         ::testing::Values(WriteCase{"on", 2.5f, 90, "1,2.5,90,144"},
                                           WriteCase{"off", 1, 89.9f, "0,1,89,144"},
                                           WriteCase{"On", 0.3333333f, 65, "1,0.3333333,65,144"},
                                           WriteCase{"", 10, 50, "1,10,50,144"}),
                         test::NamedBy<&WriteCase::line>());

TEST(SettingsWrite, ApplyStoresFlushesAndRereadsIntoPersist) {
  test::MenuFixture f;
  f.Open();
  // The page is opened first because opening fills the controls, which would overwrite changes
  // made before it.
  f.menu().PressSettings();
  f.menu().InvertChange();
  f.SliderAt("Page/Sens").SetValue(2.5f);
  f.SliderAt("Page/Fov").SetValue(90);
  f.menu().ApplySettings();
  EXPECT_EQ(AndroidMounter::cachedSettings, "1,2.5,90,144");
  EXPECT_TRUE(f.persist().invert);
  EXPECT_FLOAT_EQ(f.persist().sensitivity, 2.5f);
  EXPECT_EQ(f.persist().fov, 90);
  EXPECT_EQ(f.Comp<UIGroup>("Page").alpha, 0);
  // A second process on the same folder reads what was flushed.
  test::TestEngine second(1.0f / 60, f.t.prefsDir());
  // The first engine is still running, so a write put off until its shutdown would not be found
  // here.
  EXPECT_EQ(second.engine().services().prefs->GetString("settings"), "1,2.5,90,144");
}

TEST(Conversions, OnlyExactlyOffIsOff) {
  using M = MenuControllerScript;
  EXPECT_EQ(M::BoolToText(true), "on");
  EXPECT_EQ(M::BoolToText(false), "off");
  // Case and trailing spaces count, so "OFF" and "off " are both on.
  for (const char* s : {"on", "On", "OFF", "", "off "}) {
    EXPECT_TRUE(M::TextToBool(s)) << '"' << s << '"';
    EXPECT_EQ(M::TextToInt(s), 1) << '"' << s << '"';
  }
  EXPECT_FALSE(M::TextToBool("off"));
  EXPECT_EQ(M::TextToInt("off"), 0);
  EXPECT_EQ(M::IntToText(0), "off");
  EXPECT_EQ(M::IntToText(-3), "on");
  EXPECT_FALSE(M::IntToBool(0));
  EXPECT_TRUE(M::IntToBool(2));
  EXPECT_EQ(M::BoolToInt(true), 1);
  EXPECT_EQ(M::BoolToInt(false), 0);
}

TEST(DisplayLine, RoundTripsAndRefusesDamagedLines) {
  // Captions and render scale are left at their defaults, which is why the seven-field line ends
  // in 1 and 0.5 and the five-field line still reads back as equal.
  const DisplaySettings d{true, false, 1920, 1080, 0.8f};
  EXPECT_EQ(WriteDisplayLine(d), "1,0,1920,1080,0.8,1,0.5");
  EXPECT_EQ(ReadDisplayLine("1,0,1920,1080,0.8"), d);
  // In order: a field missing, a caption flag that is neither 0 nor 1, a negative width, a volume
  // above 1 and a flag that is no number. A flag of 5 is refused here, while the settings line
  // takes any non-zero number as on.
  for (const char* bad : {"", "1,0,1920,1080", "1,0,1920,1080,0.8,5", "1,0,-5,1080,0.8",
                          "1,0,1920,1080,1.5", "a,0,1920,1080,1"})
    EXPECT_FALSE(ReadDisplayLine(bad).has_value()) << bad;
}

// The render scale is the line's seventh field; lines from before it keep the default scale.
struct ScaleCase {
  const char* line;
  float scale;  // 0: the line is refused
  // The sixth field as it should be read; lines without it are expected to give true.
  bool captions = true;
};

class DisplayLineScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(DisplayLineScale, ReadsTheSeventhFieldOrRefusesTheLine) {
  const ScaleCase c = GetParam();
  const auto d = ReadDisplayLine(c.line);
  if (c.scale == 0) {
    EXPECT_FALSE(d.has_value()) << c.line;
    return;
  }
  ASSERT_TRUE(d.has_value()) << c.line;
  EXPECT_FLOAT_EQ(d->renderScale, c.scale) << c.line;
  EXPECT_EQ(d->width, 1280) << c.line;
  EXPECT_EQ(d->captions, c.captions) << c.line;
  // Writing gives all seven fields, so a shorter line comes back in the full form with the same
  // meaning.
  EXPECT_EQ(ReadDisplayLine(WriteDisplayLine(*d)), d) << c.line;
}

// Scales from 0.25 to 1 are accepted, both ends included. A row for "nan" is needed because
// ordered comparisons with it are false, so a test for too low or too high alone would let it
// through. An empty seventh field is refused and not treated as left out.
INSTANTIATE_TEST_SUITE_P(
    Lines, DisplayLineScale,
    ::testing::Values(ScaleCase{"1,0,1280,720,0.8,1,0.75", 0.75f},
                      ScaleCase{"1,0,1280,720,0.8,0,1", 1, false},
                      ScaleCase{"1,0,1280,720,0.8,1,0.25", 0.25f},  // the lowest
                      ScaleCase{"1,0,1280,720,0.8,1", kDefaultRenderScale},
                      ScaleCase{"1,0,1280,720,0.8", kDefaultRenderScale},
                      ScaleCase{"1,0,1280,720,0.8,1,0.2", 0},  // below the lowest
                      ScaleCase{"1,0,1280,720,0.8,1,1.5", 0}, ScaleCase{"1,0,1280,720,0.8,1,-1", 0},
                      ScaleCase{"1,0,1280,720,0.8,1,half", 0},
                      ScaleCase{"1,0,1280,720,0.8,1,nan", 0}, ScaleCase{"1,0,1280,720,0.8,1,", 0},
                      ScaleCase{"1,0,1280,720,0.8,1,0.5,9", 0}));  // eight fields

TEST(DisplayLineScale, AStoredScaleReachesTheRendererAndADamagedOneChangesNothing) {
  // The list needs one element type, so each tuple has to be text, float and bool.
  for (const auto& [line, scale, logs] :
       {std::tuple{"0,0,1280,720,1,1,0.75", 0.75f, false},
        std::tuple{"0,0,1024,600,1,1,2", 0.4f, true},  // damaged: no field of it is used
        std::tuple{"0,0,1024,600,1", kDefaultRenderScale, false}}) {
    test::MenuFixture f;
    IRenderer& renderer = *f.t.engine().services().renderer;
    // 0.4 differs from the default of 0.5, so the test can tell a renderer left alone from one
    // reset to the default.
    renderer.SetRenderScale(0.4f);  // a scale no stored line names
    f.t.engine().services().prefs->SetString("display", line);
    f.Open();
    EXPECT_FLOAT_EQ(renderer.renderScale(), scale) << line;
    bool logged = false;
    for (const std::string& l : f.t.Logged())
      logged = logged || l.find("display settings") != std::string::npos;
    EXPECT_EQ(logged, logs) << line;
    if (logs) {
      // 1024 is a valid width in a line refused for its scale of 2, so it must not be applied
      // either.
      EXPECT_NE(f.app().resolution().width, 1024) << line;
      EXPECT_EQ(f.t.engine().services().prefs->GetString("display"), line);  // kept as it was
    }
  }
}

TEST(DisplayLineScale, ThePageStepsTheScaleDownAndRoundAndApplyStoresIt) {
  test::MenuFixture f;
  f.Open();
  f.menu().PressSettings();
  TextElement& label = f.Text("Page/Scale");
  EXPECT_EQ(label.text, "50%");  // what is in force
  std::vector<std::string> shown;
  for (int i = 0; i < 4; ++i) {
    f.menu().RenderScaleChange();
    shown.push_back(label.text);
  }
  // The steps go down through 100, 75, 50 and 35 and then start again at 100, so four presses from
  // 50% lead back to it.
  EXPECT_EQ(shown, (std::vector<std::string>{"35%", "100%", "75%", "50%"}));
  label.text = "60%";  // between steps: the next is the one below
  f.menu().RenderScaleChange();
  EXPECT_EQ(label.text, "50%");
  // One more step, from 50% to 35%, gives the value to be stored.
  f.menu().RenderScaleChange();
  f.menu().ApplySettings();
  EXPECT_FLOAT_EQ(f.t.engine().services().renderer->renderScale(), 0.35f);
  const auto stored = ReadDisplayLine(f.t.engine().services().prefs->GetString("display"));
  ASSERT_TRUE(stored.has_value());
  EXPECT_FLOAT_EQ(stored->renderScale, 0.35f);
}

class Resolutions : public ::testing::Test {
 protected:
  void Open(std::vector<DisplayMode> modes) {
    // The cast is unchecked and holds only because `WithModes` makes the application a `ModesApp`.
    // The modes are set before the menu opens, as it builds its list then.
    static_cast<test::ModesApp&>(f.app()).modes = std::move(modes);
    f.Open();
  }
  // Static, since it is called to initialise `f` while the fixture is still being constructed.
  static EngineBackends WithModes() {
    EngineBackends b;
    b.app = [](const BackendContext&) { return std::make_unique<test::ModesApp>(); };
    return b;
  }
  test::MenuFixture f{WithModes()};
};

TEST_F(Resolutions, DropTheSameSizeAtOtherRatesAndWrapBothWays) {
  Open({{1280, 720, 60}, {1280, 720, 144}, {1920, 1080, 60}});
  MenuControllerScript& m = f.menu();
  m.GetResolutions();
  ASSERT_EQ(m.Resolutions.size(), 2u);
  EXPECT_EQ(m.Resolutions[0], (DisplayMode{1280, 720, 60}));
  EXPECT_EQ(m.Resolutions[1], (DisplayMode{1920, 1080, 60}));
  EXPECT_EQ(m.ResolutionLookup.at("1280x720"), 0);
  EXPECT_EQ(m.ResolutionLookup.at("1920x1080"), 1);
  EXPECT_EQ(m.MaxResolutions, 1);
  m.CurrentResolution = 1;
  m.ResUp();
  EXPECT_EQ(m.CurrentResolution, 0);
  EXPECT_EQ(f.Text("Page/Res").text, "1280x720");
  m.ResDown();
  EXPECT_EQ(m.CurrentResolution, 1);
  EXPECT_EQ(f.Text("Page/Res").text, "1920x1080");
  EXPECT_EQ(f.t.Plays(f.Comp<AudioSource>("Menu")), 2);  // the click, each time
}

TEST_F(Resolutions, NoModesLeaveTheChoiceAlone) {
  Open({});
  f.menu().GetResolutions();
  const std::string shown = f.Text("Page/Res").text;
  f.menu().ResUp();
  f.menu().ResDown();
  EXPECT_EQ(f.menu().CurrentResolution, 0);
  EXPECT_EQ(f.Text("Page/Res").text, shown);
}

std::vector<std::string> Listed(const MenuControllerScript& m) {
  std::vector<std::string> out;
  for (const auto& [key, mode] : m.Resolutions)
    out.push_back(std::to_string(mode.width) + "x" + std::to_string(mode.height));
  return out;
}

// In a window the page offers the common sizes that fit on the desktop and the window's own
// size, and shows the one in force; a display that reports one mode (a virtual display, many
// desktops) no longer leaves the arrows with nothing to step through.
struct WindowCase {
  const char* name;
  DisplayMode desktop;
  DisplayMode window;
  std::vector<std::string> offered;
};

class WindowSizes : public Resolutions, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowSizes, AreTheCommonOnesThatFitTheDesktopAndTheWindowsOwn) {
  const WindowCase& c = GetParam();
  auto& app = static_cast<test::ModesApp&>(f.app());
  app.SetDesktopMode(c.desktop);
  app.SetResolution(c.window);
  Open({c.desktop});
  f.menu().PressSettings();
  EXPECT_EQ(Listed(f.menu()), c.offered);
  EXPECT_EQ(f.Text("Page/Res").text,
            std::to_string(c.window.width) + "x" + std::to_string(c.window.height));
  EXPECT_EQ(f.Text("Page/Full").text, "off");
  f.menu().ResUp();
  EXPECT_NE(f.Text("Page/Res").text, "") << "the arrows step through the list";
}

INSTANTIATE_TEST_SUITE_P(Desktops, WindowSizes,
                         ::testing::Values(WindowCase{"AWindowOfACommonSize",
                                                      {1280, 720, 60},
                                                      {1280, 720, 0},
                                                      {"800x600", "1024x576", "1280x720"}},
                                           WindowCase{"AWindowResizedByHand",
                                                      {1366, 768, 60},
                                                      {1000, 700, 0},
                                                      {"800x600", "1024x576", "1000x700",
                                                       "1024x768", "1280x720", "1366x768"}},
                                           WindowCase{"AWindowLargerThanTheCommonSizes",
                                                      {1024, 768, 60},
                                                      {1024, 768, 0},
                                                      {"800x600", "1024x576", "1024x768"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// In full screen the page offers the display's modes and shows the one in force; flipping the
// toggle switches the list, keeping the size shown where the other list has it.
TEST_F(Resolutions, FullScreenOffersTheDisplaysModesAndTheToggleSwitchesTheList) {
  auto& app = static_cast<test::ModesApp&>(f.app());
  app.SetDesktopMode({1920, 1080, 60});
  app.SetFullScreen(true);
  app.SetResolution({1920, 1080, 0});
  Open({{1280, 720, 60}, {1600, 900, 60}, {1920, 1080, 60}});
  f.menu().PressSettings();
  EXPECT_EQ(f.Text("Page/Full").text, "on");
  EXPECT_EQ(Listed(f.menu()), (std::vector<std::string>{"1280x720", "1600x900", "1920x1080"}));
  EXPECT_EQ(f.Text("Page/Res").text, "1920x1080");
  f.menu().ResDown();
  f.menu().ResDown();
  EXPECT_EQ(f.Text("Page/Res").text, "1280x720");
  f.menu().FullscreenChange();
  EXPECT_EQ(f.Text("Page/Full").text, "off");
  EXPECT_EQ(Listed(f.menu()).size(), 10u) << "the common window sizes up to 1920x1080";
  EXPECT_EQ(f.Text("Page/Res").text, "1280x720");
}

// Full screen toggled outside the page while it is open (Alt+Enter, which goes to the desktop's
// mode) shows on the page at once, and Apply keeps it instead of undoing it.
TEST_F(Resolutions, AFullScreenToggleWhileThePageIsOpenShowsOnItAndApplyKeepsIt) {
  auto& app = static_cast<test::ModesApp&>(f.app());
  Open({{1280, 720, 60}, {1920, 1080, 60}});
  f.menu().PressSettings();
  ASSERT_EQ(f.Text("Page/Full").text, "off");
  app.SetResolution(app.desktopMode());
  app.SetFullScreen(true);
  f.t.Step();
  EXPECT_EQ(f.Text("Page/Full").text, "on");
  EXPECT_EQ(f.Text("Page/Res").text, "1920x1080");
  f.menu().ApplySettings();
  f.t.Step();
  EXPECT_TRUE(app.fullScreen());
  EXPECT_EQ(app.resolution(), (DisplayMode{1920, 1080, 0}));
  const auto stored = ReadDisplayLine(f.t.engine().services().prefs->GetString("display"));
  ASSERT_TRUE(stored.has_value());
  EXPECT_TRUE(stored->fullscreen);
}

// Applying a volume change leaves the window at the size it has, whatever size that is.
TEST_F(Resolutions, ApplyingAVolumeChangeKeepsTheWindowsSize) {
  auto& app = static_cast<test::ModesApp&>(f.app());
  app.SetResolution({1000, 700, 0});
  Open({{1920, 1080, 60}});
  f.menu().PressSettings();
  f.SliderAt("Page/Vol").SetValue(0.3f);
  f.menu().ApplySettings();
  f.t.Step();
  EXPECT_EQ(app.resolution(), (DisplayMode{1000, 700, 0}));
  EXPECT_FALSE(app.fullScreen());
  EXPECT_EQ(f.t.engine().services().prefs->GetString("display"), "0,0,1000,700,0.3,1,0.5");
}

// A size chosen for the run (`--window`) wins over the stored one for that run, and the stored
// one stays for later runs unless the page picks another.
TEST_F(Resolutions, ASizeChosenForTheRunWinsOverTheStoredOneForThatRun) {
  auto& app = static_cast<test::ModesApp&>(f.app());
  app.SetResolution({1000, 700, 0});
  app.SetSizeChosenForRun(true);
  f.t.engine().services().prefs->SetString("display", "0,0,800,600,0.7,1,0.5");
  Open({{1920, 1080, 60}});
  f.t.Step(2);
  EXPECT_EQ(app.resolution(), (DisplayMode{1000, 700, 0}));
  EXPECT_FLOAT_EQ(f.audio().listenerVolume(), 0.7f) << "the rest of the stored line applies";
  f.menu().PressSettings();
  EXPECT_EQ(f.Text("Page/Res").text, "1000x700");
  f.SliderAt("Page/Vol").SetValue(0.5f);
  f.menu().ApplySettings();
  EXPECT_EQ(app.resolution(), (DisplayMode{1000, 700, 0}));
  EXPECT_EQ(f.t.engine().services().prefs->GetString("display"), "0,0,800,600,0.5,1,0.5");
  // Picking a size on the page is the player's choice: it is applied and stored.
  f.t.Step(2);
  f.menu().PressSettings();
  f.menu().ResUp();
  const std::string picked = f.Text("Page/Res").text;
  f.menu().ApplySettings();
  EXPECT_EQ(std::to_string(app.resolution().width) + "x" + std::to_string(app.resolution().height),
            picked);
  EXPECT_NE(f.t.engine().services().prefs->GetString("display").find(
                picked.substr(0, picked.find('x')) + "," + picked.substr(picked.find('x') + 1)),
            std::string::npos);
}

}  // namespace
}  // namespace hadal

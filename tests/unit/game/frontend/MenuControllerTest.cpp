// The main menu: what its first start makes and sets, the buttons, the settings page's
// readouts and toggles, the display settings in force, the music and the two links.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "game/sub/PhotoLogMemory.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"
#include "support/MenuTestSupport.h"

namespace hadal {
namespace {

using test::MenuFixture;

// Drives the main menu by calling its controller's methods as the buttons would, then reads the
// outcome from the application, the mixer, the input categories and the stored strings. Each test
// builds its own MenuFixture, and whatever the menu reads at its start, such as stored settings or
// the links file, has to be in place before Open. Edits on the settings page stay in its widgets
// until ApplySettings. The settings events and the cached Android strings are static, so they are
// not tied to one fixture's menu.
IInputPlayer& Player(MenuFixture& f) {
  return f.t.engine().services().input->GetPlayer(0);
}

// The frame rate is checked straight after opening, but vsync and the sleep timeout one frame
// later. The readouts are checked after PressSettings, when the page has been filled.
TEST(Menu, FirstStartMakesPersistAndMusicSetsTheMixerAndThePacing) {
  MenuFixture f;
  f.Open();
  EXPECT_NE(f.t.world().FindActive("PERSIST"), nullptr);
  auto& music = f.Comp<MenuMusicScript>("Music");
  ASSERT_TRUE(music.MyAud);
  EXPECT_TRUE(music.MyAud->isPlaying());
  EXPECT_FLOAT_EQ(music.MyAud->volume, 1);
  EXPECT_FLOAT_EQ(f.Level("EnvironmentVolume"), 2);
  EXPECT_FLOAT_EQ(f.Level("MusicVolume"), -11);
  EXPECT_TRUE(MenuControllerScript::alreadyChangedVol);
  EXPECT_FALSE(f.app().pointerLocked());
  EXPECT_TRUE(f.app().pointerVisible());
  EXPECT_EQ(f.app().targetFrameRate(), 60);
  f.t.Step();
  EXPECT_EQ(f.app().vSyncCount(), 0);
  EXPECT_EQ(f.app().sleepTimeout(), 0);
  EXPECT_FALSE(Player(f).IsCategoryEnabled(MapCategory::Gameplay));
  EXPECT_TRUE(Player(f).IsCategoryEnabled(MapCategory::Menu));
  f.menu().PressSettings();
  EXPECT_EQ(f.Text("Page/Invert").text, "off");
  EXPECT_EQ(f.Text("Page/SensText").text, "01.00");
  EXPECT_EQ(f.Text("Page/FovText").text, "065");
}

// The object addresses are compared, so a PERSIST or Music destroyed and made again would not pass
// for the old one. The counts catch a second copy beside the first.
TEST(Menu, ALaterVisitMakesNothingAgainAndLeavesTheMixer) {
  MenuFixture f;
  f.Open();
  SceneObject* persist = f.t.world().FindActive("PERSIST");
  SceneObject* music = f.t.world().FindActive("Music");
  f.t.Step();
  // A level the menu never sets itself: had the later visit set the mixer again, it would read
  // -11.
  f.audio().GetMixer("GameMixer")->SetFloat("MusicVolume", -30);
  f.menu().StartGame();
  // Half a second of fading brings the volume below 1, without which the check for full volume at
  // the end would prove nothing.
  f.t.Step(30);
  EXPECT_LT(f.Comp<MenuMusicScript>("Music").MyAud->volume, 1);
  f.t.world().LoadScene("Menu");
  f.t.Step(2);
  EXPECT_EQ(f.t.world().FindActive("PERSIST"), persist);
  EXPECT_EQ(f.t.world().FindActive("Music"), music);
  EXPECT_EQ(f.t.world().FindActiveObjectsOfType<PersistScript>().size(), 1u);
  EXPECT_EQ(f.t.world().FindActiveObjectsOfType<MenuMusicScript>().size(), 1u);
  EXPECT_FLOAT_EQ(f.Level("MusicVolume"), -30);
  // The music starts over at full volume.
  EXPECT_FALSE(f.Comp<MenuMusicScript>("Music").FadingOut);
  EXPECT_FLOAT_EQ(f.Comp<MenuMusicScript>("Music").MyAud->volume, 1);
}

// The counterpart of the later visit above: a music level of -30 is left alone, while both groups
// at -80 are set again although the menu has already set them once.
TEST(Menu, AfterTheEndingTheMenuSetsItsLevelsAgain) {
  MenuFixture f;
  f.Open();
  // The final sequence leaves both groups at -80 dB.
  f.audio().GetMixer("GameMixer")->SetFloat("EnvironmentVolume", -80);
  f.audio().GetMixer("GameMixer")->SetFloat("MusicVolume", -80);
  f.t.world().LoadScene("Menu");
  f.t.Step(2);
  EXPECT_FLOAT_EQ(f.Level("EnvironmentVolume"), 2);
  EXPECT_FLOAT_EQ(f.Level("MusicVolume"), -11);
}

// At 0.5 a second, 60 frames take the volume from 1 to 0.5. The next two seconds would take off
// another 1, so they also show that it stops at 0 instead of going negative.
TEST(Menu, TheMusicFadesAtItsSpeedInGameTime) {
  MenuFixture f;
  f.Open();
  auto& music = f.Comp<MenuMusicScript>("Music");
  music.FadeOutSpeed = 0.5f;
  music.FadeOut();
  f.t.Step(60);  // one second
  EXPECT_NEAR(music.MyAud->volume, 0.5f, 1e-3);
  f.t.Step(120);
  EXPECT_FLOAT_EQ(music.MyAud->volume, 0);
  EXPECT_TRUE(music.MyAud->isPlaying());  // on at volume 0
  music.PlayMusic();
  EXPECT_FLOAT_EQ(music.MyAud->volume, 1);
  EXPECT_FALSE(music.FadingOut);
}

TEST(Menu, NewDiveSwitchesCategoriesFadesTheMusicAndOpensTheIntro) {
  MenuFixture f;
  f.Open();
  // The photo log sits on PERSIST, which outlives the menu scene, so a new dive has to clear it
  // explicitly. The entry and the count are planted to make that visible.
  auto& photos = *f.t.world().FindActive("PERSIST")->GetComponent<PhotoLogMemory>();
  photos.entries.push_back({1, 60, 40, 0});
  photos.taken = 1;
  f.menu().StartGame();
  EXPECT_TRUE(photos.entries.empty()) << "a new dive starts a new photo log";
  EXPECT_EQ(photos.taken, 0);
  EXPECT_TRUE(Player(f).IsCategoryEnabled(MapCategory::Gameplay));
  EXPECT_FALSE(Player(f).IsCategoryEnabled(MapCategory::Menu));
  EXPECT_TRUE(f.Comp<MenuMusicScript>("Music").FadingOut);
  // The scene changes with the next step, while the categories, the music's fade and the photo log
  // have already changed inside StartGame.
  f.t.Step();
  EXPECT_EQ(f.t.world().activeSceneName(), "IntroScene");
  EXPECT_FALSE(f.persist().DoLoad);
}

// LoadGame is called directly, past the disabled button, so the method itself must refuse. The
// checks cover each thing a continue would otherwise change: scene, load request, loading screen,
// input category and music.
TEST(Menu, ContinueWithoutASaveDoesNothing) {
  MenuFixture f;
  f.Open();
  EXPECT_FALSE(f.Comp<Button>("Buttons/Continue").interactable);
  f.menu().LoadGame();
  f.t.Step(3);
  EXPECT_EQ(f.t.world().activeSceneName(), "Menu");
  EXPECT_FALSE(f.persist().DoLoad);
  EXPECT_FALSE(f.t.world().FindIncludingInactive("Loading")->activeSelf());
  EXPECT_TRUE(Player(f).IsCategoryEnabled(MapCategory::Menu));
  EXPECT_FALSE(f.Comp<MenuMusicScript>("Music").FadingOut);
}

TEST(Menu, ContinueWithASaveShowsTheLoadingScreenAndAsksForTheLoad) {
  MenuFixture f;
  AndroidMounter::cachedProgress = "{\"Data\": {}}";
  f.Open();
  AndroidMounter::cachedProgress = "{\"Data\": {}}";  // the fixture cleared it before opening
  // Runs the menu's first-frame work a second time, now with a save present, so that the Continue
  // button is judged again.
  f.menu().OnFirstFrame();
  EXPECT_TRUE(f.Comp<Button>("Buttons/Continue").interactable);
  auto& photos = *f.t.world().FindActive("PERSIST")->GetComponent<PhotoLogMemory>();
  photos.entries.push_back({1, 60, 40, 0});
  f.menu().LoadGame();
  EXPECT_EQ(photos.entries.size(), 1u) << "a continue keeps the run's pictures";
  EXPECT_TRUE(f.t.world().FindIncludingInactive("Loading")->activeSelf());
  // The request is left on PERSIST because the menu's own objects go with their scene; the game
  // scene opens a few frames later.
  EXPECT_TRUE(f.persist().DoLoad);
  EXPECT_EQ(f.persist().LoadName, "progress");
  EXPECT_TRUE(Player(f).IsCategoryEnabled(MapCategory::Gameplay));
  EXPECT_FALSE(Player(f).IsCategoryEnabled(MapCategory::Menu));
  f.t.Step(3);
  EXPECT_EQ(f.t.world().activeSceneName(), "MainScene");
}

TEST(Menu, QuitAsksTheApplication) {
  MenuFixture f;
  f.Open();
  f.menu().QuitGame();
  EXPECT_TRUE(f.app().quitRequested());
}

// One row: the slider to move, the value to give it, the text object to read and the exact string
// expected there. Both names are object paths in the menu scene.
struct ReadoutCase {
  const char* slider;
  float value;
  const char* text;
  const char* shown;
};

class Readouts : public ::testing::TestWithParam<ReadoutCase> {};

// All three change handlers run whichever slider moved, so a row needs no handler of its own. Only
// the row's own text is compared.
TEST_P(Readouts, FollowTheirSliders) {
  const ReadoutCase c = GetParam();
  MenuFixture f;
  f.Open();
  f.menu().PressSettings();
  f.SliderAt(c.slider).SetValue(c.value);
  f.menu().SensitivityChange();
  f.menu().FovChange();
  f.menu().VolumeChange();
  EXPECT_EQ(f.Text(c.text).text, c.shown);
}

// Sensitivity is padded to two digits before the point and two after, so 2.5 gives 02.50 and 10
// gives 10.00. The field of view is padded to three whole digits, and volume keeps two decimals
// without padding.
INSTANTIATE_TEST_SUITE_P(Page, Readouts,
                         ::testing::Values(ReadoutCase{"Page/Sens", 2.5f, "Page/SensText", "02.50"},
                                           ReadoutCase{"Page/Sens", 10, "Page/SensText", "10.00"},
                                           ReadoutCase{"Page/Fov", 90, "Page/FovText", "090"},
                                           ReadoutCase{"Page/Vol", 0.5f, "Page/VolText", "0.50"}));

// The second field of the stored line is the sensitivity: 3 shows as 03.00. It is moved to 8 and
// invert is flipped, then Cancel; reopening must show 3 and off again, with the stored line
// untouched.
TEST(SettingsPage, OpensOnceHidesTheMenuAndBackDropsUnappliedChanges) {
  MenuFixture f;
  AndroidMounter::cachedSettings = "0,3,70,144";
  f.Open();
  int opened = 0, closed = 0;
  // The handlers hold references to this test's locals while the events are static, so both must
  // be unsubscribed before the test returns, or a later menu would call into dead variables.
  const int a = MenuControllerScript::OnSettingsEnabled.Subscribe([&] { ++opened; });
  const int b = MenuControllerScript::OnSettingsDisabled.Subscribe([&] { ++closed; });
  f.menu().PressSettings();
  f.menu().PressSettings();  // already open: nothing
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(f.Comp<UIGroup>("Page").alpha, 1);
  EXPECT_TRUE(f.Comp<UIGroup>("Page").interactable);
  EXPECT_FALSE(f.t.world().FindIncludingInactive("Buttons")->activeSelf());
  EXPECT_TRUE(f.Comp<Slider>("Page/Sens").isSelected());
  f.SliderAt("Page/Sens").SetValue(8);
  f.menu().InvertChange();
  f.menu().CancelSettings();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(f.Comp<UIGroup>("Page").alpha, 0);
  EXPECT_TRUE(f.t.world().FindIncludingInactive("Buttons")->activeSelf());
  EXPECT_TRUE(f.Comp<Button>("Buttons/Settings").isSelected());
  f.menu().PressSettings();
  EXPECT_FLOAT_EQ(f.SliderAt("Page/Sens").value(), 3);
  EXPECT_EQ(f.Text("Page/SensText").text, "03.00");
  EXPECT_EQ(f.Text("Page/Invert").text, "off");
  EXPECT_EQ(AndroidMounter::cachedSettings, "0,3,70,144");
  MenuControllerScript::OnSettingsEnabled.Unsubscribe(a);
  MenuControllerScript::OnSettingsDisabled.Unsubscribe(b);
}

// The UI's back press is the page's back button: it closes the open page, drops what was not
// applied, and does nothing while the page is closed.
TEST(SettingsPage, TheBackPressClosesThePageAsItsBackButtonDoes) {
  MenuFixture f;
  AndroidMounter::cachedSettings = "0,3,70,144";
  f.Open();
  int closed = 0;
  const int sub = MenuControllerScript::OnSettingsDisabled.Subscribe([&] { ++closed; });
  // One frame down and one frame up, so that each call counts as a new press.
  auto back = [&] {
    f.t.input().ScriptSetButton("UICancel", true);
    f.t.Step();
    f.t.input().ScriptSetButton("UICancel", false);
    f.t.Step();
  };
  back();
  EXPECT_EQ(closed, 0) << "no page was open";
  f.menu().PressSettings();
  f.SliderAt("Page/Sens").SetValue(8);
  f.menu().InvertChange();
  back();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(f.Comp<UIGroup>("Page").alpha, 0);
  EXPECT_TRUE(f.t.world().FindIncludingInactive("Buttons")->activeSelf());
  EXPECT_TRUE(f.Comp<Button>("Buttons/Settings").isSelected());
  EXPECT_EQ(AndroidMounter::cachedSettings, "0,3,70,144");
  f.menu().PressSettings();
  EXPECT_FLOAT_EQ(f.SliderAt("Page/Sens").value(), 3);
  EXPECT_EQ(f.Text("Page/Invert").text, "off");
  MenuControllerScript::OnSettingsDisabled.Unsubscribe(sub);
}

// Just the exact text "on" turns to "off"; anything else, even "On" or an empty text, turns to
// "on". The five sounds are four vsync clicks and one fullscreen click.
TEST(SettingsPage, TogglesFlipOnExactlyOnAndClick) {
  MenuFixture f;
  f.Open();
  TextElement& vsync = f.Text("Page/Vsync");
  for (const auto& [before, after] : std::vector<std::pair<std::string, std::string>>{
           {"on", "off"}, {"off", "on"}, {"On", "on"}, {"", "on"}}) {
    vsync.text = before;
    f.menu().VsyncChange();
    EXPECT_EQ(vsync.text, after) << before;
  }
  f.menu().FullscreenChange();
  EXPECT_EQ(f.Text("Page/Full").text, "on");
  EXPECT_EQ(f.t.Plays(f.Comp<AudioSource>("Menu")), 5);
}

// The stored line starts with vsync, fullscreen, width, height and volume, here 1,1,1920,1080,0.4.
// Display choices go to the preferences under their own key, apart from the settings line, whose
// sensitivity of 1 and view of 65 are still the first start's.
TEST(DisplaySettings, ApplyPutsThemInForceStoresThemAndThePageShowsThem) {
  MenuFixture f;
  f.Open();
  f.t.Step();
  f.menu().PressSettings();
  EXPECT_EQ(f.Text("Page/Vsync").text, "off");  // the menu's pacing
  EXPECT_EQ(f.Text("Page/Res").text, "1280x720");
  f.menu().VsyncChange();
  f.menu().FullscreenChange();
  f.menu().ResUp();  // 640x480, 1280x720, 1920x1080
  f.SliderAt("Page/Vol").SetValue(0.4f);
  f.menu().ApplySettings();
  EXPECT_EQ(f.app().vSyncCount(), 1);
  EXPECT_TRUE(f.app().fullScreen());
  EXPECT_EQ(f.app().resolution().width, 1920);
  EXPECT_EQ(f.app().resolution().height, 1080);
  EXPECT_FLOAT_EQ(f.audio().listenerVolume(), 0.4f);
  EXPECT_EQ(f.t.engine().services().prefs->GetString("display"), "1,1,1920,1080,0.4,1,0.5");
  // The settings line keeps its four fields.
  EXPECT_EQ(AndroidMounter::cachedSettings, "0,1,65,144");
  f.menu().PressSettings();
  EXPECT_EQ(f.Text("Page/Vsync").text, "on");
  EXPECT_EQ(f.Text("Page/Full").text, "on");
  EXPECT_EQ(f.Text("Page/Res").text, "1920x1080");
  EXPECT_EQ(f.Text("Page/VolText").text, "0.40");
}

// This line has five fields where Apply writes seven, and it is still accepted. Vsync is read two
// frames in, once the menu's own pacing has had its turn, and the stored 1 must have won over that
// 0.
TEST(DisplaySettings, AStoredChoiceComesBackInTheNextRunAfterTheMenusPacing) {
  MenuFixture f;
  f.t.engine().services().prefs->SetString("display", "1,0,640,480,0.7");
  f.Open();
  EXPECT_EQ(f.app().resolution().width, 640);
  EXPECT_FLOAT_EQ(f.audio().listenerVolume(), 0.7f);
  f.t.Step(2);
  EXPECT_EQ(f.app().vSyncCount(), 1);
  EXPECT_EQ(f.app().targetFrameRate(), 60);
}

TEST(DisplaySettings, WithNothingStoredTheMenuRunsAt60WithoutVsync) {
  MenuFixture f;
  // Vsync is switched on first, so the 0 read later is the menu's doing and not just the starting
  // value.
  f.t.engine().services().app->SetVSyncCount(1);
  f.Open();
  f.t.Step(2);
  EXPECT_EQ(f.app().vSyncCount(), 0);
  EXPECT_EQ(f.app().targetFrameRate(), 60);
}

// The line begins with a readable vsync of 1, yet vsync stays 0: a damaged line is refused whole,
// not used up to the bad field.
TEST(DisplaySettings, ADamagedStoredLineIsReportedAndChangesNothing) {
  MenuFixture f;
  f.t.engine().services().prefs->SetString("display", "1,0,banana");
  f.Open();
  f.t.Step(2);
  EXPECT_EQ(f.app().vSyncCount(), 0);
  EXPECT_EQ(f.app().resolution().width, 1280);
  bool reported = false;
  for (const std::string& line : f.t.Logged())
    reported |= line.find("1,0,banana") != std::string::npos;
  EXPECT_TRUE(reported);
}

// Gives the menu a links file in a temporary folder that serves as the asset directory. The folder
// is declared before the menu fixture, so it is destroyed after it.
class Links : public ::testing::Test {
 protected:
  void Open(const std::string& fileText) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // menu opens.
    std::ofstream(tmp.path + "/links.json") << fileText;
    OpenMenu();
  }
  // Kept apart from Open so that a test can put something other than a written file at the path
  // first.
  void OpenMenu() {
    const std::string dir = tmp.path;
    std::string scene = test::kSmallMenu;
    const std::string from = R"("LinksFile": "")";
    // The small menu must contain this exact text: if it were not found, replace would throw
    // std::out_of_range.
    scene.replace(scene.find(from), from.size(),
                  R"("LinksFile": "links.json", "TwitterButton": "One", "TwitterLabel": "One",
                     "SteamButton": "Two", "SteamLabel": "Two")");
    // The last "]}" closes the scene's object list. The two new objects go in before it, and the
    // inserted text brings its own closing pair. Each object serves as both button and label.
    scene.replace(scene.rfind("]}"), 2,
                  R"(, {"name": "One", "components": [{"type": "TextElement"}]},
                       {"name": "Two", "components": [{"type": "TextElement"}]}]})");
    f.t.engine().services().assetDir = dir;
    f.Open(scene);
  }
  bool Shown(const char* name) { return f.t.world().FindIncludingInactive(name)->activeSelf(); }
  test::TempDir tmp;
  MenuFixture f;
};

// Entries go by position, not by label: the first is LoadTwitter's and the second LoadSteam's.
// Both http and https are accepted.
TEST_F(Links, OpenTheirAddressesAndAreRecordedHeadless) {
  Open(R"([{"label": "LOG", "address": "https://example.com/a"},
           {"label": "STORE", "address": "http://example.com/b"}])");
  EXPECT_TRUE(Shown("One"));
  EXPECT_EQ(f.Text("One").text, "LOG");
  f.menu().LoadTwitter();
  f.menu().LoadSteam();
  EXPECT_EQ(f.headlessApp().openedURLs(),
            (std::vector<std::string>{"https://example.com/a", "http://example.com/b"}));
}

// The buttons' methods are called although the buttons are hidden, so the address is refused in
// the call as well as on screen.
TEST_F(Links, AnEmptyOrNonWebAddressHidesItsButton) {
  Open(R"([{"label": "LOG", "address": ""}, {"label": "X", "address": "file:///etc/passwd"}])");
  EXPECT_FALSE(Shown("One"));
  EXPECT_FALSE(Shown("Two"));
  f.menu().LoadTwitter();
  f.menu().LoadSteam();
  EXPECT_TRUE(f.headlessApp().openedURLs().empty());
}

TEST_F(Links, ADamagedFileHidesBothAndSaysWhy) {
  Open("{not json");
  EXPECT_FALSE(Shown("One"));
  EXPECT_FALSE(Shown("Two"));
  bool reported = false;
  for (const std::string& line : f.t.Logged())
    reported |= line.find("links.json") != std::string::npos;
  EXPECT_TRUE(reported);
}

// Something other than a file under the links file's name: a FIFO would hold the menu's start
// until some writer came, a folder reads as nothing. Both are refused at once, and said.
class LinksNotAFile : public Links, public ::testing::WithParamInterface<std::string> {};

// The kind picks what is made at the path: "fifo" makes a pipe, any other value a folder. The
// message must appear exactly once, though two buttons depend on the file.
TEST_P(LinksNotAFile, IsRefusedAtOnceAndBothButtonsHide) {
  const std::string path = tmp.path + "/links.json";
  if (GetParam() == "fifo") {
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  } else {
    std::filesystem::create_directory(path);
  }
  OpenMenu();
  EXPECT_FALSE(Shown("One"));
  EXPECT_FALSE(Shown("Two"));
  int said = 0;
  for (const std::string& line : f.t.Logged())
    said += line.find("links.json is not a regular file") != std::string::npos;
  EXPECT_EQ(said, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LinksNotAFile, ::testing::Values("fifo", "folder"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace hadal

// The window's own keys, through SDL's event queue as a player's keyboard would give them:
// F12 saves a screenshot in the pictures folder (the data folder when there is none), Esc
// quits the RenderTest room.
#include <SDL2/SDL.h>
#include <sys/stat.h>

#include <cstdlib>
#include <set>

#include "engine/core/WorldControl.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/ui/TextElement.h"
#include "support/RenderFixture.h"

namespace hadal::test {
namespace {

void PressKey(SDL_Keycode key, SDL_Scancode code, Uint16 mod = KMOD_NONE) {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
}

std::vector<std::filesystem::path> Pictures(const std::string& dir) {
  std::vector<std::filesystem::path> out;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().extension() == ".png") out.push_back(entry.path());
  return out;
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_.empty()) {
      unsetenv(name_);
    } else {
      setenv(name_, old_.c_str(), 1);
    }
  }

 private:
  const char* name_;
  std::string old_;
};

const char* kLitWall = R"({"objects": [
  {"name": "Cam", "components": [{"type": "Camera", "backgroundColor": [0.2, 0.4, 0.6]}]}]})";

TEST_F(RenderTest, F12SavesAScreenshotInThePicturesFolder) {
  TempDir pictures;
  ScopedEnv env("XDG_PICTURES_DIR", pictures.path);
  Open(kLitWall);
  Shot();
  PressKey(SDLK_F12, SDL_SCANCODE_F12);
  Shot();
  const auto saved = Pictures(pictures.path);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].filename().string().rfind("hadal-", 0), 0u) << saved[0];
  const Image8 img = LoadPng(saved[0].string());
  EXPECT_EQ(img.width, kWidth);
  EXPECT_EQ(img.height, kHeight);
  const Rgb sky = PixelAt(img, 10, 10);
  EXPECT_NEAR(sky.b, 153, 2);
  EXPECT_NEAR(sky.g, 102, 2);
  // The player sees that it worked and where it went: a notice naming the file, drawn along
  // the bottom of the frame (the saved picture is the frame before it).
  const SceneObject* notice = world().FindActive("WindowNotice/Text");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->GetComponent<TextElement>()->text,
            "Screenshot saved: " + pictures.path + "/" + saved[0].filename().string());
  const Image8 shown = Shot();
  Keep(shown, "notice");
  EXPECT_GT(BrightPixels(shown, 0, 0, kWidth, 60, 180), 5) << "the notice's letters";
  EXPECT_EQ(BrightPixels(img, 0, 0, kWidth, 60, 180), 0);
}

// Two presses within one second are two pictures, and each notice names its own file.
TEST_F(RenderTest, EachF12PressKeepsItsOwnPicture) {
  TempDir pictures;
  ScopedEnv env("XDG_PICTURES_DIR", pictures.path);
  Open(kLitWall);
  Shot();
  std::vector<std::string> notices;
  for (int press = 0; press < 3; ++press) {
    PressKey(SDLK_F12, SDL_SCANCODE_F12);
    Shot();
    notices.push_back(world().FindActive("WindowNotice/Text")->GetComponent<TextElement>()->text);
  }
  const auto saved = Pictures(pictures.path);
  ASSERT_EQ(saved.size(), 3u);
  std::set<std::string> named;
  for (const std::string& n : notices) {
    named.insert(n);
    const std::string file = n.substr(n.rfind('/') + 1);
    EXPECT_TRUE(std::filesystem::exists(pictures.path + "/" + file)) << n;
  }
  EXPECT_EQ(named.size(), 3u) << "each notice names the picture it saved";
}

// Without a pictures folder the picture goes to the data folder, and the notice says so: the
// player has never heard of that folder.
TEST_F(RenderTest, ANoticeNamesTheDataFolderWhenThereIsNoPicturesFolder) {
  TempDir home;
  ScopedEnv noPictures("XDG_PICTURES_DIR", "");
  ScopedEnv noConfig("XDG_CONFIG_HOME", home.path + "/config");
  ScopedEnv noHome("HOME", home.path);
  Open(kLitWall);
  Shot();
  PressKey(SDLK_F12, SDL_SCANCODE_F12);
  Shot();
  const auto saved = Pictures(t.prefsDir());
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(world().FindActive("WindowNotice/Text")->GetComponent<TextElement>()->text,
            "Screenshot saved: " + t.prefsDir() + "/" + saved[0].filename().string());
}

TEST_F(RenderTest, AltEnterTogglesFullScreenAndTheGameNeverHearsTheEnter) {
  Open(kLitWall);
  Shot();
  IInputPlayer& player = t.engine().services().input->GetPlayer(0);
  const bool wasFull = app->context().fullscreen();
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = SDLK_RETURN;
  e.key.keysym.scancode = SDL_SCANCODE_RETURN;
  e.key.keysym.mod = KMOD_LALT;
  SDL_PushEvent(&e);
  Shot();
  EXPECT_FALSE(player.GetButtonDown("Confirm")) << "Enter would start a dive from the menu";
  EXPECT_FALSE(player.GetButton("UISubmit"));
  EXPECT_NE(app->context().fullscreen(), wasFull);
  PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN);  // without Alt it is the game's Enter
  Shot();
  EXPECT_TRUE(player.GetButtonDown("Confirm"));
}

TEST_F(RenderTest, WithoutAPicturesFolderScreenshotsGoToTheDataFolder) {
  TempDir home;
  ScopedEnv noPictures("XDG_PICTURES_DIR", "");
  ScopedEnv noConfig("XDG_CONFIG_HOME", home.path + "/config");
  ScopedEnv noHome("HOME", home.path);
  EXPECT_EQ(app->ScreenshotFolder(), t.prefsDir());
  std::filesystem::create_directories(home.path + "/Pictures");
  EXPECT_EQ(app->ScreenshotFolder(), home.path + "/Pictures");
}

// A FIFO where the desktop keeps its user folders would hold F12 until some writer came: it is
// refused, said in the log, and the picture goes where it would without the file.
TEST_F(RenderTest, AUserFoldersFileThatIsAPipeIsRefusedAtOnce) {
  TempDir home;
  ScopedEnv noPictures("XDG_PICTURES_DIR", "");
  ScopedEnv config("XDG_CONFIG_HOME", home.path);
  ScopedEnv noHome("HOME", home.path);
  const std::string file = home.path + "/user-dirs.dirs";
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  t.Logged();
  EXPECT_EQ(app->ScreenshotFolder(), t.prefsDir());
  const auto logged = t.Logged();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find(file + " is not a regular file"), std::string::npos) << logged[0];
}

TEST_F(RenderTest, TheConsoleScreenshotNamesWhatWentWrong) {
  Open(kLitWall);
  EXPECT_THROW(app->SaveScreenshot(t.prefsDir() + "/shot.png"), std::runtime_error)
      << "no frame drawn yet";
  Shot();
  TempDir dir;
  const std::string file = dir.path + "/made/on/the/way/shot.png";
  app->SaveScreenshot(file);  // folders are made as needed
  EXPECT_EQ(LoadPng(file).width, kWidth);
  std::filesystem::create_directories(dir.path + "/taken.png");
  try {
    app->SaveScreenshot(dir.path + "/taken.png");
    FAIL() << "wrote over a folder";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("cannot write the picture"), std::string::npos);
  }
}

// The window's picture is drawn straight into its back buffer, which a swap takes away: a
// screenshot draws the world once more and must give the very picture the window was given.
TEST_F(RenderTest, AScreenshotShowsThePictureTheWindowWasGiven) {
  WorldControl(world()).LoadSceneNow("RenderTest");
  Shot(3);
  t.engine().RunFrame();  // drawn, not yet swapped
  const Image8 drawn = app->renderer().ReadFrame();
  const int frames = app->renderer().lastFrame().frame;
  const Image8 shot = app->renderer().Capture(world());
  Keep(shot, "capture");
  EXPECT_GT(BrightPixels(drawn, 0, 0, kWidth, kHeight, 40), kWidth * kHeight / 20);
  const ImageDifference d = Compare(drawn, shot);
  EXPECT_EQ(d.largest, 0) << "mean " << d.mean;
  EXPECT_EQ(app->renderer().lastFrame().frame, frames) << "a screenshot is not a frame";
}

TEST_F(RenderTest, EscQuitsTheRenderTestRoom) {
  WorldControl(world()).LoadSceneNow("RenderTest");
  Shot(2);
  EXPECT_FALSE(t.engine().backends().app->quitRequested());
  PressKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  Shot(2);
  EXPECT_TRUE(t.engine().backends().app->quitRequested());
}

}  // namespace
}  // namespace hadal::test

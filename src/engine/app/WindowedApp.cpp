#include "engine/app/WindowedApp.h"

#include <SDL2/SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "engine/app/Engine.h"
#include "engine/app/FramePacer.h"
#include "engine/app/WindowedApplication.h"
#include "engine/core/FileText.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/SdlInput.h"
#include "engine/render/GlRenderer.h"
#include "engine/services/FileLog.h"
#include "platform/Log.h"
#include "platform/Ui.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextElement.h"

namespace hadal {

namespace {

std::string Home() {
  const char* h = std::getenv("HOME");
  return h ? h : "";
}

// XDG_PICTURES_DIR from the environment or from user-dirs.dirs, with $HOME expanded. A
// user-dirs file that is there but no regular file (a FIFO would hang the key press) is
// refused with a log line.
std::string PicturesFromXdg(ILog& log) {
  if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && *env) return env;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string file =
      (config && *config ? std::string(config) : Home() + "/.config") + "/user-dirs.dirs";
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return "";
  std::string text;
  try {
    text = ReadDataFile(file);
  } catch (const FileTextError& e) {
    log.Write(LogLevel::Warning,
              file + " " + e.what() + "; the pictures folder is not read from it");
    return "";
  }
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const std::string key = "XDG_PICTURES_DIR=";
    if (line.rfind(key, 0) != 0) continue;
    std::string v = line.substr(key.size());
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (v.rfind("$HOME", 0) == 0) v = Home() + v.substr(5);
    return v;
  }
  return "";
}

// Local time to the millisecond, so names sort in the order the pictures were taken.
std::string TimeStamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  char millis[8];
  std::snprintf(millis, sizeof millis, "-%03d", static_cast<int>(ms.count()));
  return std::string(buf) + millis;
}

// The folder as a player reads it: the home folder shown as "~".
std::string ShownFolder(const std::string& dir) {
  const std::string home = Home();
  if (!home.empty() && (dir == home || dir.rfind(home + "/", 0) == 0))
    return "~" + dir.substr(home.size());
  return dir;
}

}  // namespace

int PacedFrameRate(int targetFrameRate, int vSyncCount, int refreshRate, bool offscreen) {
  if (offscreen) return 0;
  if (targetFrameRate > 0) return targetFrameRate;
  if (vSyncCount > 0) return (refreshRate > 0 ? refreshRate : 60) / vSyncCount;
  return 0;
}

WindowedApp::WindowedApp(const EngineOptions& engine, const WindowOptions& options,
                         EngineBackends more)
    : options_(options), context_(options) {
  more.renderer = [this](const BackendContext& c) {
    auto renderer = std::make_unique<GlRenderer>(
        c.options.assetDir, c.log, [this] { return context_.drawableSize(); }, &headStart_);
    renderer_ = renderer.get();
    return renderer;
  };
  more.app = [this](const BackendContext&) {
    auto app = std::make_unique<WindowedApplication>();
    app_ = app.get();
    return app;
  };
  // Keys, mouse, controllers and fingers reach the input service through the window's events.
  more.input = [this](const BackendContext& c) {
    auto input = std::make_unique<SdlInput>(c.log, c.options.assetDir, c.dataDir);
    input_ = input.get();
    return input;
  };
  engine_ = std::make_unique<Engine>(engine, more);
  AddEventListener([input = input_](const SDL_Event& e) { input->HandleEvent(e); });
  const Vec2 size = context_.windowSize();
  appliedResolution_ = {static_cast<int>(size.x), static_cast<int>(size.y), 0};
  if (!options.offscreen && !options.fullscreen &&
      (appliedResolution_.width != options.width || appliedResolution_.height != options.height))
    SayFitted({0, 0, options.width, options.height});
  appliedFullScreen_ = options.fullscreen && !options.offscreen;
  windowedSize_ = {options.width, options.height, 0};
  if (appliedFullScreen_) appliedResolution_ = context_.fullscreenMode();
  app_->SetResolution(appliedResolution_);
  app_->SetFullScreen(appliedFullScreen_);
  app_->SetSizeChosenForRun(options.sizeChosen);
  refreshRate_ = context_.refreshRate();
  ApplySwapInterval();
}

WindowedApp::~WindowedApp() {
  listeners_.clear();
  engine_.reset();
}

void WindowedApp::AddEventListener(std::function<void(const SDL_Event&)> listener) {
  listeners_.push_back(std::move(listener));
}

void WindowedApp::SetRecorder(InputRecorder* recorder) {
  recorder_ = recorder;
  input_->SetRecorder(recorder);
}

void WindowedApp::ApplySwapInterval() {
  // Hidden windows for tests and benchmarks never wait for the display.
  const int wanted = options_.offscreen ? 0 : (app_->vSyncCount() > 0 ? 1 : 0);
  if (wanted == appliedVsync_) return;
  context_.SetSwapInterval(wanted);
  appliedVsync_ = wanted;
}

void WindowedApp::ApplyDisplay() {
  const bool full = app_->fullScreen();
  const DisplayMode size = app_->resolution();
  if (full == appliedFullScreen_ && size.width == appliedResolution_.width &&
      size.height == appliedResolution_.height)
    return;
  const bool fullChanged = full != appliedFullScreen_;
  appliedFullScreen_ = full;
  appliedResolution_ = size;
  // A hidden test window keeps its size, so screenshots stay comparable; it still flips full
  // screen on the desktop's own mode.
  if (!options_.offscreen) {
    if (full) {
      context_.ApplyFullscreen(size.width, size.height);
      // The display gives the mode nearest to the one asked for; that one is in force, and
      // the settings page shows it.
      appliedResolution_ = context_.fullscreenMode();
      app_->SetResolution(appliedResolution_);
    } else {
      PlaceWindow(size);
      windowedSize_ = appliedResolution_;
    }
  } else if (fullChanged) {
    context_.SetFullscreen(full);
  }
}

void WindowedApp::ToggleFullScreen() {
  const bool full = !app_->fullScreen();
  // Into full screen on the desktop's own mode, and back out to the window's last size, as the
  // settings page would do it; the page then shows the state the toggle left.
  if (!options_.offscreen) app_->SetResolution(full ? app_->desktopMode() : windowedSize_);
  app_->SetFullScreen(full);
}

void WindowedApp::PlaceWindow(const DisplayMode& size) {
  ScreenRect wanted = context_.windowRect();
  wanted.width = size.width;
  wanted.height = size.height;
  const ScreenRect placed = FitWindow(wanted, context_.usableScreen());
  if (placed.width != size.width || placed.height != size.height) {
    // The size in force is the one that fits, so the settings page and the next save agree.
    SayFitted(wanted);
    appliedResolution_ = {placed.width, placed.height, 0};
    app_->SetResolution(appliedResolution_);
  }
  context_.PlaceWindow(placed);
}

void WindowedApp::SayFitted(const ScreenRect& wanted) {
  const ScreenRect screen = context_.usableScreen();
  const ScreenRect placed = FitWindow(wanted, screen);
  engine_->log().Write(LogLevel::Warning,
                       "a window of " + std::to_string(wanted.width) + "x" +
                           std::to_string(wanted.height) + " does not fit the screen (" +
                           std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                           " free for windows, sides " + std::to_string(kMinWindowSide) + " to " +
                           std::to_string(kMaxWindowSide) + "); it opens at " +
                           std::to_string(placed.width) + "x" + std::to_string(placed.height));
}

bool WindowedApp::SystemHoldsPointer() const {
#ifdef __EMSCRIPTEN__
  EmscriptenPointerlockChangeEvent status{};
  return emscripten_get_pointerlock_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.isActive;
#else
  return app_->pointerLocked();
#endif
}

bool WindowedApp::SwallowsLockClick(const SDL_Event& e) {
  // Until the browser holds the pointer, a move is the pointer crossing the page, not a turn of
  // the view: the view would jump by the distance from wherever the pointer was last seen.
  if (e.type == SDL_MOUSEMOTION)
    return e.motion.which != SDL_TOUCH_MOUSEID && app_->pointerLocked() && !pointerHeld_;
  if (e.type != SDL_MOUSEBUTTONDOWN && e.type != SDL_MOUSEBUTTONUP) return false;
  if (e.button.which == SDL_TOUCH_MOUSEID) return false;
  const std::uint32_t bit = SDL_BUTTON(e.button.button);
  if (e.type == SDL_MOUSEBUTTONDOWN) {
    // One click only: a browser that refuses the lock (a sandboxed frame) still gets clicks.
    if (!app_->pointerLocked() || pointerHeld_ || lockClickSpent_) return false;
    lockClickSpent_ = true;
    swallowed_ |= bit;
    return true;
  }
  if (!(swallowed_ & bit)) return false;
  swallowed_ &= ~bit;
  return true;
}

void WindowedApp::WatchPointerLock() {
  const bool held = SystemHoldsPointer();
  if (app_->pointerLocked() && pointerHeld_ && !held) app_->Interrupt();
  if (held || !app_->pointerLocked()) lockClickSpent_ = false;
  pointerHeld_ = held;
}

void WindowedApp::HandlePointer(const SDL_Event& e) {
  IUiBackend* ui = engine_->backends().ui;
  if (!ui) return;
  // A locked pointer points at nothing; fingers always touch the screen where they are.
  const bool mouse =
      e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION;
  if (mouse && app_->pointerLocked()) return;
  World& world = engine_->world();
  const Vec2 drawable = context_.drawableSize();
  const Vec2 window = context_.windowSize();
  // Mouse positions come in window units, y down; the UI wants drawable pixels, y up.
  auto fromMouse = [&](int x, int y) {
    const float sx = window.x > 0 ? drawable.x / window.x : 1;
    const float sy = window.y > 0 ? drawable.y / window.y : 1;
    return Vec2{static_cast<float>(x) * sx, drawable.y - static_cast<float>(y) * sy};
  };
  auto fromFinger = [&](float x, float y) { return Vec2{x * drawable.x, (1 - y) * drawable.y}; };
  // What the UI is told is what a recording holds: the replay points at the same pixels.
  auto down = [&](int id, Vec2 at) {
    if (recorder_) recorder_->Pointer("down", id, at);
    ui->PointerDown(world, id, at);
  };
  auto move = [&](int id, Vec2 at) {
    if (recorder_) recorder_->Pointer("move", id, at);
    ui->PointerMove(world, id, at);
  };
  auto up = [&](int id, Vec2 at) {
    if (recorder_) recorder_->Pointer("up", id, at);
    ui->PointerUp(world, id, at);
  };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        down(0, fromMouse(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        up(0, fromMouse(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) move(0, fromMouse(e.motion.x, e.motion.y));
      break;
    case SDL_FINGERDOWN:
      down(fingers_.Down(e.tfinger.fingerId), fromFinger(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      if (const auto n = fingers_.Find(e.tfinger.fingerId))
        move(*n, fromFinger(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (const auto n = fingers_.Up(e.tfinger.fingerId))
        up(*n, fromFinger(e.tfinger.x, e.tfinger.y));
      break;
    default:
      break;
  }
}

void WindowedApp::ShowNotice(const std::string& text) {
  World& world = engine_->world();
  if (!notice_) {
    // Drawn over every other canvas; kept across scene loads and hidden again by Frame.
    SceneObject& root = world.CreateObject("WindowNotice");
    world.DontDestroyOnLoad(root);
    root.AddComponent<Canvas>().sortOrder = 1000;
    SceneObject& label = world.CreateObject("Text", &root);
    auto& rect = label.AddComponent<RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0};
    rect.pivot = {0.5f, 0};
    rect.sizeDelta = {-48, 40};
    label.transform().setLocalPosition({0, 20, 0});
    auto& t = label.AddComponent<TextElement>();
    t.fontSize = 22;
    t.color = {0.85f, 0.9f, 0.85f, 0.9f};
    t.verticalAlignment = "bottom";
    notice_ = &root;
    noticeText_ = &t;
  }
  noticeText_->text = text;
  notice_->SetActive(true);
  noticeUntil_ = SDL_GetPerformanceCounter() + 3 * SDL_GetPerformanceFrequency();
}

void WindowedApp::TakeScreenshot() {
  const std::string folder = ScreenshotFolder();
  // Every press keeps its own picture: a name already taken (two presses in one millisecond,
  // or a clock set back) gets a number.
  const std::string stem = "hadal-" + TimeStamp();
  std::string name = stem + ".png";
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(folder + "/" + name, ec); ++n)
    name = stem + "-" + std::to_string(n) + ".png";
  const std::string path = folder + "/" + name;
  try {
    SaveScreenshot(path);
    engine_->log().Write(LogLevel::Info, "screenshot saved to " + path);
    ShowNotice("Screenshot saved: " + ShownFolder(folder) + "/" + name);
  } catch (const std::exception& ex) {
    engine_->log().Write(LogLevel::Error, ex.what());
    ShowNotice("Screenshot not saved (see the log)");
  }
}

void WindowedApp::HandleEvent(const SDL_Event& e) {
  if (e.type == SDL_QUIT) app_->Quit();
  if (e.type == SDL_KEYDOWN) {
    const SDL_Keycode key = e.key.keysym.sym;
    if (key == SDLK_F12 && !e.key.repeat) {
      TakeScreenshot();
    } else if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)) {
      // The window's key: the game never hears this Enter, which would start or leave a dive.
      // The application's setting changes; Frame carries it out, as the settings page's does.
      if (!e.key.repeat) ToggleFullScreen();
      return;
    }
  }
  // A window resized by hand is the resolution in force from then on.
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
      !context_.fullscreen()) {
    const Vec2 size = context_.windowSize();
    appliedResolution_ = {static_cast<int>(size.x), static_cast<int>(size.y), 0};
    windowedSize_ = appliedResolution_;
    app_->SetResolution(appliedResolution_);
  }
  // The player turned to another window: a dive pauses behind its exit prompt and holds its
  // sound, as it does on a hidden browser page.
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) app_->Interrupt();
  if (SwallowsLockClick(e)) return;
  HandlePointer(e);
  for (const auto& l : listeners_) l(e);
}

void WindowedApp::PollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
}

void WindowedApp::Pace(std::uint64_t frameStart) {
#ifdef __EMSCRIPTEN__
  // The browser calls each frame on its own display refresh; waiting here would only stall it.
  (void)frameStart;
  return;
#endif
  const int fps =
      PacedFrameRate(app_->targetFrameRate(), app_->vSyncCount(), refreshRate_, options_.offscreen);
  if (fps <= 0) return;
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / freq;
  const double left = 1.0 / fps - spent;
  if (left <= 0) return;
  SleepUntil(
      std::chrono::steady_clock::now() +
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(left)));
}

void WindowedApp::Frame(float seconds) {
  const std::uint64_t start = SDL_GetPerformanceCounter();
  PollEvents();
  app_->ReapChildren();
  ApplySwapInterval();
  ApplyDisplay();
  if (notice_ && notice_->activeSelf() && SDL_GetPerformanceCounter() >= noticeUntil_)
    notice_->SetActive(false);
  if (recorder_) recorder_->Frame(seconds);
  engine_->RunFrame(seconds);
  WatchPointerLock();
  context_.Swap();
  Pace(start);
}

int WindowedApp::Run(std::optional<long> frames) {
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  std::uint64_t last = SDL_GetPerformanceCounter();
  float seconds = engine_->options().frameTime;
#ifdef __EMSCRIPTEN__
  // The page must return to the browser after every frame, so the browser calls us instead of
  // a loop here. Run does not return, and the stack it was called on is given back: what the
  // frames use must live on the heap (main makes the engine and this app there).
  struct Loop {
    WindowedApp* self;
    std::optional<long> frames;
    double freq;
    std::uint64_t last;
    float seconds;
    long n = 0;
  };
  static Loop loop{this, frames, freq, last, seconds};
  emscripten_set_main_loop(
      [] {
        if (loop.self->app_->quitRequested() || (loop.frames && loop.n >= *loop.frames)) {
          emscripten_cancel_main_loop();
          return;
        }
        loop.self->Frame(loop.seconds);
        ++loop.n;
        const std::uint64_t now = SDL_GetPerformanceCounter();
        loop.seconds = static_cast<float>(static_cast<double>(now - loop.last) / loop.freq);
        loop.last = now;
      },
      0, 1);
#endif
  for (long n = 0; !frames || n < *frames; ++n) {
    if (app_->quitRequested()) break;
    Frame(seconds);
    const std::uint64_t now = SDL_GetPerformanceCounter();
    seconds = static_cast<float>(static_cast<double>(now - last) / freq);
    last = now;
  }
  return 0;
}

void WindowedApp::SaveScreenshot(const std::string& path) const {
  // The window's picture lives in its back buffer only until the swap: draw it once more.
  const Image8 frame = renderer_->Capture(engine_->world());
  if (frame.width == 0) throw std::runtime_error("no frame has been drawn yet");
  const std::filesystem::path p(path);
  std::error_code ec;
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  SavePng(path, frame);
}

std::string WindowedApp::ScreenshotFolder() const {
  std::error_code ec;
  for (const std::string& dir :
       {PicturesFromXdg(engine_->log()), Home().empty() ? "" : Home() + "/Pictures"})
    if (!dir.empty() && std::filesystem::is_directory(dir, ec)) return dir;
  return engine_->options().prefsDir;
}

}  // namespace hadal

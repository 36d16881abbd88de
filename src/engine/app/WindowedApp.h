// The game in a window: opens the window and its GL context, then makes the engine with the GL
// renderer, the windowed application services and the SDL-fed input service as its backends
// (the caller may add the sound device), so they exist before the world and stay for its whole
// life. It runs frames:
// window events, the engine's frame (which renders), the swap, and the pacing by the target frame
// rate and vsync count. F12 saves a screenshot into the user's pictures folder; Alt+Enter toggles
// full screen. A console in the window steps it with Frame and takes its pictures with
// SaveScreenshot. Other engine parts (the
// input bridge) hear every window event through AddEventListener.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/WindowedContext.h"
#include "engine/input/FingerNumbers.h"
#include "engine/render/RenderHeadStart.h"
#include "platform/Application.h"

union SDL_Event;

namespace hadal {

class GlRenderer;
class InputRecorder;
class SceneObject;
class SdlInput;
class TextElement;
class WindowedApplication;

// The frames a second the window's loop keeps to: a scene's own frame rate once one is set, else
// the display's refresh (every vSyncCount-th); 0 runs unpaced (vertical sync switched off, or
// hidden windows for tests and benchmarks). The loop sleeps out the refresh itself, as not every
// driver's swap waits for the display.
int PacedFrameRate(int targetFrameRate, int vSyncCount, int refreshRate, bool offscreen);

class WindowedApp {
 public:
  // Opens the window, then makes the engine on it. `more` carries backends the window does not
  // make (the sound device); the window's own application, input and renderer replace any
  // given there. Throws std::runtime_error when the window or the renderer cannot be made.
  WindowedApp(const EngineOptions& engine, const WindowOptions& options, EngineBackends more = {});
  // The engine, its world and its backends go first, while the GL context still lives.
  ~WindowedApp();
  WindowedApp(const WindowedApp&) = delete;
  WindowedApp& operator=(const WindowedApp&) = delete;

  // One frame of `seconds` real time (the fixed frame time when scripted).
  void Frame(float seconds);
  // Frames at real time until quit (or `frames` of them); returns the exit code.
  int Run(std::optional<long> frames);

  // Writes the last frame as PNG; throws std::runtime_error when it cannot.
  void SaveScreenshot(const std::string& path) const;
  // Where F12 puts screenshots: the user's pictures folder, else the data folder.
  std::string ScreenshotFolder() const;

  void AddEventListener(std::function<void(const SDL_Event&)> listener);
  // Writes every input and frame from now on (`--record`); nullptr stops it.
  void SetRecorder(InputRecorder* recorder);
  Engine& engine() const { return *engine_; }
  GlRenderer& renderer() const { return *renderer_; }
  WindowedContext& context() { return context_; }

 private:
  void PollEvents();
  void HandleEvent(const SDL_Event& e);
  void HandlePointer(const SDL_Event& e);
  // True when the window system holds the pointer for the game. Only a page can lose it
  // without the game asking: the browser gives it back on Esc and on leaving the tab, and takes
  // it again only on a click. A desktop window keeps it while the game wants it.
  bool SystemHoldsPointer() const;
  // A click while the game wants the pointer held but the browser does not hold it is the click
  // that takes it back, and nothing else: it reaches neither the game nor the UI. Moves before
  // the browser holds it go nowhere either.
  bool SwallowsLockClick(const SDL_Event& e);
  // After the frame: a lock the browser took away interrupts the game (see TakeInterruption).
  void WatchPointerLock();
  void Pace(std::uint64_t frameStart);
  // F12: the picture into the pictures folder, each press its own file, and a short notice on
  // screen that names the folder and the file.
  void TakeScreenshot();
  void ShowNotice(const std::string& text);
  void ApplySwapInterval();
  // Carries out the application's full-screen and resolution settings when they change.
  void ApplyDisplay();
  // Alt+Enter.
  void ToggleFullScreen();
  // A window of `size` fitted to the screen and placed wholly on it; a size that does not fit
  // is replaced by the one that does, and said.
  void PlaceWindow(const DisplayMode& size);
  void SayFitted(const ScreenRect& wanted);

  // In this order: the head start first, so pictures and faces are made while the window opens; the
  // window before the engine that draws into it; the pointers to the engine's backends before
  // the engine, whose making sets them.
  WindowOptions options_;
  RenderHeadStart headStart_;
  WindowedContext context_;
  GlRenderer* renderer_ = nullptr;      // owned by the engine
  WindowedApplication* app_ = nullptr;  // owned by the engine
  SdlInput* input_ = nullptr;           // owned by the engine
  std::unique_ptr<Engine> engine_;
  std::vector<std::function<void(const SDL_Event&)>> listeners_;
  FingerNumbers fingers_;  // SDL finger ids to the UI's pointer ids
  int appliedVsync_ = -99;
  bool appliedFullScreen_ = false;
  DisplayMode appliedResolution_{};
  DisplayMode windowedSize_{};  // the window's size when last not in full screen
  int refreshRate_ = 60;
  InputRecorder* recorder_ = nullptr;
  SceneObject* notice_ = nullptr;  // owned by the world, kept across scene loads
  TextElement* noticeText_ = nullptr;
  std::uint64_t noticeUntil_ = 0;
  bool pointerHeld_ = false;     // the system held the pointer after the last frame
  std::uint32_t swallowed_ = 0;  // mouse buttons whose press took the lock back, by SDL bit
  bool lockClickSpent_ = false;  // a click has asked for the lock since it was last held
};

}  // namespace hadal

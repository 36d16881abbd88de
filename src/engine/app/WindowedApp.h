// The game in a window: opens the window and its GL context, puts the GL renderer, the
// windowed application services and the SDL-fed input service into the engine, and runs frames:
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

#include "engine/app/WindowedContext.h"
#include "engine/input/FingerNumbers.h"
#include "platform/Application.h"

union SDL_Event;

namespace hadal {

class Engine;
class GlRenderer;
class InputRecorder;
class SceneObject;
class TextElement;
class WindowedApplication;

// The frames a second the window's loop keeps to: a scene's own frame rate once one is set, else
// the display's refresh (every vSyncCount-th); 0 runs unpaced (vertical sync switched off, or
// hidden windows for tests and benchmarks). The loop sleeps out the refresh itself, as not every
// driver's swap waits for the display.
int PacedFrameRate(int targetFrameRate, int vSyncCount, int refreshRate, bool offscreen);

class WindowedApp {
 public:
  // Throws std::runtime_error when the window or the renderer cannot be made.
  WindowedApp(Engine& engine, const WindowOptions& options);
  // Gives the engine back its headless services while the GL context still lives.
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
  GlRenderer& renderer() const { return *renderer_; }
  WindowedContext& context() { return context_; }

 private:
  void PollEvents();
  void HandleEvent(const SDL_Event& e);
  void HandlePointer(const SDL_Event& e);
  void Pace(std::uint64_t frameStart);
  // F12: the picture into the pictures folder, and a short notice on screen that names it.
  void TakeScreenshot();
  void ShowNotice(const std::string& text);
  void ApplySwapInterval();
  // Carries out the application's full-screen and resolution settings when they change.
  void ApplyDisplay();

  Engine& engine_;
  WindowOptions options_;
  WindowedContext context_;
  GlRenderer* renderer_ = nullptr;      // owned by the engine
  WindowedApplication* app_ = nullptr;  // owned by the engine
  std::vector<std::function<void(const SDL_Event&)>> listeners_;
  FingerNumbers fingers_;  // SDL finger ids to the UI's pointer ids
  int appliedVsync_ = -99;
  bool appliedFullScreen_ = false;
  DisplayMode appliedResolution_{};
  int refreshRate_ = 60;
  InputRecorder* recorder_ = nullptr;
  SceneObject* notice_ = nullptr;  // owned by the world, kept across scene loads
  TextElement* noticeText_ = nullptr;
  std::uint64_t noticeUntil_ = 0;
};

}  // namespace hadal

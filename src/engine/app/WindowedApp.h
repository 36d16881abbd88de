// The game in a window: opens the window and its GL context, puts the GL renderer, the
// windowed application services and the SDL-fed input service into the engine, and runs frames:
// window events, the engine's frame (which renders), the swap, and the pacing by the target frame
// rate and vsync count. F12 saves a screenshot into the user's pictures folder; Alt+Enter toggles
// full screen; the console's `screenshot FILE` writes the current frame. Other engine parts (the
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
#include "platform/Application.h"

union SDL_Event;

namespace hadal {

class Engine;
class Console;
class GlRenderer;
class WindowedApplication;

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
  // Console commands between frames; `step N` renders N frames at the fixed frame time.
  int RunScript(std::istream& in, std::ostream& out);
  // Adds `screenshot FILE` to a console.
  void AddConsoleCommands(Console& console);

  // Writes the last frame as PNG; throws std::runtime_error when it cannot.
  void SaveScreenshot(const std::string& path) const;
  // Where F12 puts screenshots: the user's pictures folder, else the data folder.
  std::string ScreenshotFolder() const;

  void AddEventListener(std::function<void(const SDL_Event&)> listener);
  GlRenderer& renderer() const { return *renderer_; }
  WindowedContext& context() { return context_; }

 private:
  void PollEvents();
  void HandleEvent(const SDL_Event& e);
  void HandlePointer(const SDL_Event& e);
  void Pace(std::uint64_t frameStart);
  void ApplySwapInterval();
  // Carries out the application's full-screen and resolution settings when they change.
  void ApplyDisplay();

  Engine& engine_;
  WindowOptions options_;
  WindowedContext context_;
  GlRenderer* renderer_ = nullptr;      // owned by the engine
  WindowedApplication* app_ = nullptr;  // owned by the engine
  std::vector<std::function<void(const SDL_Event&)>> listeners_;
  std::map<std::int64_t, int> fingers_;  // SDL finger ids to the UI's pointer ids
  int appliedVsync_ = -99;
  bool appliedFullScreen_ = false;
  DisplayMode appliedResolution_{};
};

}  // namespace hadal

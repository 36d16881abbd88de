// The window and its OpenGL 3.3 core context, made with SDL2. A hidden window (offscreen)
// serves tests and benchmarks under Xvfb: the renderer draws into its own frame buffer, which
// does not need the window to be on screen.
#pragma once

#include <memory>
#include <string>

#include "engine/app/WindowFit.h"
#include "platform/Application.h"
#include "platform/Math.h"

struct SDL_Window;

namespace hadal {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool sizeChosen = false;  // the size came from the command line and wins over a stored one
  bool fullscreen = false;
  bool offscreen = false;
  std::string title = "Hadal Survey";
};

class WindowedContext {
 public:
  // Throws std::runtime_error with SDL's reason when there is no display or no GL 3.3. A
  // window on screen is fitted to the screen (FitWindow) before it opens.
  explicit WindowedContext(const WindowOptions& options);
  ~WindowedContext();
  WindowedContext(const WindowedContext&) = delete;
  WindowedContext& operator=(const WindowedContext&) = delete;

  SDL_Window* window() const { return window_.get(); }
  // Pixels the GL draws into (may differ from the window's size on high-density screens).
  Vec2 drawableSize() const;
  Vec2 windowSize() const;
  void Swap() const;
  void SetFullscreen(bool on);
  bool fullscreen() const;
  // The display mode the window shows in full screen: the one it was given, or the desktop's.
  DisplayMode fullscreenMode() const;
  // Full screen in the display's mode closest to width x height.
  void ApplyFullscreen(int width, int height);
  // Out of full screen, the window at `place` (from FitWindow, so wholly on the screen).
  void PlaceWindow(const ScreenRect& place);
  // The window's position and size, and the part of its display the desktop leaves to windows
  // (no size when the display does not say).
  ScreenRect windowRect() const;
  ScreenRect usableScreen() const;
  // 0 off, 1 on; returns false when the driver refuses.
  bool SetSwapInterval(int interval);
  // The refresh rate of the display the window is on (60 when the display does not say).
  int refreshRate() const;

 private:
  struct VideoSystem {
    VideoSystem();
    ~VideoSystem();
  };
  struct WindowDeleter {
    void operator()(SDL_Window* w) const;
  };
  struct ContextDeleter {
    void operator()(void* c) const;
  };
  VideoSystem video_;
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<void, ContextDeleter> context_;
};

}  // namespace hadal

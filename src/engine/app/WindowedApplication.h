// Application services in the window: quitting, the browser (xdg-open, started without a
// shell, for http and https addresses only), frame pacing settings that the app's loop reads,
// the screen saver, pointer lock (relative mouse mode) and visibility, and the display's
// full-screen modes.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/Application.h"

namespace hadal {

class WindowedApplication : public IApplication {
 public:
  WindowedApplication() = default;
  ~WindowedApplication() override;

  void Quit() override { quit_ = true; }
  bool quitRequested() const override { return quit_; }
  void OpenURL(const std::string& url) override;
  void SetTargetFrameRate(int fps) override { fps_ = fps; }
  int targetFrameRate() const override { return fps_; }
  void SetVSyncCount(int count) override { vsync_ = count; }
  int vSyncCount() const override { return vsync_; }
  // Negative: the screen never sleeps while the game runs; otherwise the system decides (SDL
  // cannot set a timeout of its own).
  void SetSleepTimeout(int seconds) override;
  int sleepTimeout() const override { return sleep_; }
  void SetPointerLocked(bool locked) override;
  bool pointerLocked() const override { return locked_; }
  void SetPointerVisible(bool visible) override;
  bool pointerVisible() const override { return visible_; }
  std::vector<DisplayMode> FullScreenModes() const override;
  std::vector<std::string> openedURLs() const override { return urls_; }

  // Collects browser processes that have ended (the loop calls it once a frame).
  void ReapChildren();

 private:
  bool quit_ = false;
  int fps_ = -1;
  int vsync_ = 1;
  int sleep_ = -2;
  bool locked_ = false;
  bool visible_ = true;
  std::vector<std::string> urls_;
  std::vector<pid_t> children_;
};

}  // namespace hadal

// Application services in the window: quitting, the browser (xdg-open, started without a
// shell, for http and https addresses only), frame pacing settings that the app's loop reads,
// the screen saver, pointer lock (relative mouse mode) and visibility, and the display's
// full-screen modes.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/services/HeadlessApplication.h"

namespace hadal {

// Keeps the settings as the headless form does and carries them out on the window as well.
class WindowedApplication : public HeadlessApplication {
 public:
  WindowedApplication();
  ~WindowedApplication() override;

  void OpenURL(const std::string& url) override;
  // Negative: the screen never sleeps while the game runs; otherwise the system decides (SDL
  // cannot set a timeout of its own).
  void SetSleepTimeout(int seconds) override;
  void SetPointerLocked(bool locked) override;
  void SetPointerVisible(bool visible) override;
  std::vector<DisplayMode> FullScreenModes() const override;
  DisplayMode desktopMode() const override;

  // Collects browser processes that have ended (the loop calls it once a frame); one that
  // failed reports its address unopened.
  void ReapChildren();

 private:
  struct Child {
    pid_t pid = 0;
    std::string url;
  };
  std::vector<Child> children_;
};

}  // namespace hadal

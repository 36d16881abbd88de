// Application services: quitting, the browser, frame pacing, the screen and the pointer.
#pragma once

#include <string>
#include <vector>

namespace hadal {

struct DisplayMode {
  int width = 0;
  int height = 0;
  int refreshRate = 0;
  friend bool operator==(const DisplayMode&, const DisplayMode&) = default;
};

class IApplication {
 public:
  virtual ~IApplication() = default;
  // Asks for the run to end: the loop stops before its next frame.
  virtual void Quit() = 0;
  // False where there is nothing to quit to: a page in a browser tab stays until its tab closes.
  virtual bool canQuit() const = 0;
  // Opens an http or https address in the user's browser; other addresses are refused.
  virtual void OpenURL(const std::string& url) = 0;
  // The addresses asked for that no browser took (none could start, or it gave up), oldest
  // first, each handed out once: where the link went nowhere the player is told its address.
  virtual std::vector<std::string> TakeUnopenedURLs() = 0;
  virtual void SetTargetFrameRate(int fps) = 0;
  virtual int targetFrameRate() const = 0;
  virtual void SetVSyncCount(int count) = 0;
  virtual int vSyncCount() const = 0;
  // Seconds of inactivity before the screen may sleep; negative means never.
  virtual void SetSleepTimeout(int seconds) = 0;
  virtual int sleepTimeout() const = 0;
  virtual void SetPointerLocked(bool locked) = 0;
  virtual bool pointerLocked() const = 0;
  virtual void SetPointerVisible(bool visible) = 0;
  virtual bool pointerVisible() const = 0;
  // True once, in the frame after the game was interrupted from outside: the browser took the
  // pointer lock away while the game held it (its Esc, another window), or the page was
  // hidden. A dive pauses behind its exit prompt then, as a player who looked away expects.
  virtual bool TakeInterruption() = 0;
  // Full screen (the chosen resolution's mode on the display) or a window of that size.
  virtual void SetFullScreen(bool on) = 0;
  virtual bool fullScreen() const = 0;
  // The window's size, or the full-screen mode's (its refresh rate 0: the display's best).
  virtual void SetResolution(const DisplayMode& mode) = 0;
  virtual DisplayMode resolution() const = 0;
  // Full-screen modes, smallest first.
  virtual std::vector<DisplayMode> FullScreenModes() const = 0;
  // The desktop's own mode: the largest window that fits on the screen.
  virtual DisplayMode desktopMode() const = 0;
  // Whether the window's size was chosen for this run (`--window`), so that a stored size does
  // not replace it.
  virtual bool sizeChosenForRun() const = 0;
};

}  // namespace hadal

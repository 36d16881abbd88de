// Application services without a window: settings are remembered, web addresses are recorded
// (never opened, so each is reported unopened), and the full-screen modes are a fixed list.
#pragma once

#include <utility>

#include "engine/core/Backends.h"

namespace hadal {

class HeadlessApplication : public IApplicationBackend {
 public:
  void Quit() override { quit_ = true; }
  bool quitRequested() const override { return quit_; }
  bool canQuit() const override { return canQuit_; }
  void SetCanQuit(bool can) { canQuit_ = can; }
  void OpenURL(const std::string& url) override;
  std::vector<std::string> TakeUnopenedURLs() override;
  void SetTargetFrameRate(int fps) override { fps_ = fps; }
  int targetFrameRate() const override { return fps_; }
  void SetVSyncCount(int count) override { vsync_ = count; }
  int vSyncCount() const override { return vsync_; }
  void SetSleepTimeout(int seconds) override { sleep_ = seconds; }
  int sleepTimeout() const override { return sleep_; }
  void SetPointerLocked(bool locked) override { locked_ = locked; }
  bool pointerLocked() const override { return locked_; }
  void SetPointerVisible(bool visible) override { visible_ = visible; }
  bool pointerVisible() const override { return visible_; }
  void Interrupt() override { interrupted_ = true; }
  bool TakeInterruption() override { return std::exchange(interrupted_, false); }
  void SetFullScreen(bool on) override { fullScreen_ = on; }
  bool fullScreen() const override { return fullScreen_; }
  void SetResolution(const DisplayMode& mode) override { resolution_ = mode; }
  DisplayMode resolution() const override { return resolution_; }
  std::vector<DisplayMode> FullScreenModes() const override;
  DisplayMode desktopMode() const override { return desktop_; }
  void SetDesktopMode(const DisplayMode& mode) { desktop_ = mode; }
  bool sizeChosenForRun() const override { return sizeChosen_; }
  void SetSizeChosenForRun(bool chosen) { sizeChosen_ = chosen; }
  // The addresses asked for so far, for the tests (game code sees IApplication only).
  std::vector<std::string> openedURLs() const { return urls_; }

 protected:
  // Records an address asked for; false when it is no web address and is refused.
  bool RecordURL(const std::string& url);
  void ReportUnopened(const std::string& url) { unopened_.push_back(url); }

 private:
  bool quit_ = false;
  bool canQuit_ = true;
  int fps_ = -1;
  int vsync_ = 1;
  int sleep_ = -2;
  bool locked_ = false;
  bool visible_ = true;
  bool interrupted_ = false;
  bool fullScreen_ = false;
  DisplayMode resolution_{1280, 720, 0};
  DisplayMode desktop_{1920, 1080, 60};  // the largest of the fixed full-screen modes
  bool sizeChosen_ = false;
  std::vector<std::string> urls_;
  std::vector<std::string> unopened_;
};

// Whether an address may be handed to the browser: http and https only.
bool IsWebAddress(const std::string& url);

}  // namespace hadal

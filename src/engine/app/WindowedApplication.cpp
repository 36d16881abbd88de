#include "engine/app/WindowedApplication.h"

#include <SDL2/SDL.h>

#include <algorithm>

#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace hadal {

WindowedApplication::WindowedApplication() {
#ifdef __EMSCRIPTEN__
  SetCanQuit(false);  // the page is the program: only closing its tab ends it
#endif
}

WindowedApplication::~WindowedApplication() {
  ReapChildren();
}

void WindowedApplication::OpenURL(const std::string& url) {
  if (!RecordURL(url)) return;
#ifdef __EMSCRIPTEN__
  // In the browser there are no processes: the page opens the address in a new tab.
  if (SDL_OpenURL(url.c_str()) != 0) ReportUnopened(url);
#else
  // The address goes to xdg-open as one argument, never through a shell.
  std::string program = "xdg-open";
  std::string address = url;
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) == 0)
    children_.push_back({pid, url});
  else
    ReportUnopened(url);
#endif
}

// xdg-open ends with a non-zero status when it found no browser to start.
void WindowedApplication::ReapChildren() {
#ifndef __EMSCRIPTEN__
  std::erase_if(children_, [this](const Child& child) {
    int status = 0;
    const pid_t done = waitpid(child.pid, &status, WNOHANG);
    if (done == 0) return false;
    if (done < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) ReportUnopened(child.url);
    return true;
  });
#endif
}

void WindowedApplication::SetSleepTimeout(int seconds) {
  HeadlessApplication::SetSleepTimeout(seconds);
  if (seconds < 0) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

void WindowedApplication::SetPointerLocked(bool locked) {
  HeadlessApplication::SetPointerLocked(locked);
  SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

void WindowedApplication::SetPointerVisible(bool visible) {
  HeadlessApplication::SetPointerVisible(visible);
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

std::vector<DisplayMode> WindowedApplication::FullScreenModes() const {
  std::vector<DisplayMode> modes;
  const int n = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < n; ++i) {
    SDL_DisplayMode m;
    if (SDL_GetDisplayMode(0, i, &m) != 0) continue;
    const DisplayMode mode{m.w, m.h, m.refresh_rate};
    // SDL can list one size and rate several times, once per pixel format.
    if (std::find(modes.begin(), modes.end(), mode) == modes.end()) modes.push_back(mode);
  }
  // Smallest area first, then width, then rate: 1280x720 (921600 pixels) precedes 1920x1080
  // (2073600), and 1920x1080 at 60 Hz precedes the same size at 144 Hz.
  std::sort(modes.begin(), modes.end(), [](const DisplayMode& a, const DisplayMode& b) {
    if (a.width * a.height != b.width * b.height) return a.width * a.height < b.width * b.height;
    if (a.width != b.width) return a.width < b.width;
    return a.refreshRate < b.refreshRate;
  });
  return modes;
}

DisplayMode WindowedApplication::desktopMode() const {
  SDL_DisplayMode m;
  if (SDL_GetDesktopDisplayMode(0, &m) != 0) return HeadlessApplication::desktopMode();
  return {m.w, m.h, m.refresh_rate};
}

}  // namespace hadal

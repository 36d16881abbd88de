/*
 * Opens one SDL window with a GL context current on it, then answers size, full-screen, placement
 * and frame pacing calls by asking SDL about that window each time, so no copy of its state is
 * kept here. The constructor must go in order: video, GL attributes, window, context. The members
 * are declared in that same order, so they are freed in reverse, the context first and the video
 * system last. A failure in construction throws; later queries fall back to a usable value
 * instead.
 */
#include "engine/app/WindowedContext.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <stdexcept>

namespace hadal {

namespace {

#ifdef __EMSCRIPTEN__
constexpr const char* kContextName = "no WebGL 2 context";
#else
constexpr const char* kContextName = "no OpenGL 3.3 core context";
#endif

// Reads SDL's last error, so call it straight after the SDL call that failed, before another one
// can replace the text.
[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + SDL_GetError());
}

ScreenRect UsableBounds(int display) {
  SDL_Rect r{};
  // Falls back to the display's full bounds when the usable part is unknown. If both fail the
  // empty rectangle tells the constructor to leave centring to SDL.
  if (SDL_GetDisplayUsableBounds(display, &r) != 0 && SDL_GetDisplayBounds(display, &r) != 0)
    return {};
  return {r.x, r.y, r.w, r.h};
}

}  // namespace

WindowedContext::VideoSystem::VideoSystem() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) Fail("no video");
}

WindowedContext::VideoSystem::~VideoSystem() {
  // SDL counts subsystem starts, so this undoes only the one made by the constructor.
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowedContext::WindowDeleter::operator()(SDL_Window* w) const {
  SDL_DestroyWindow(w);
}

void WindowedContext::ContextDeleter::operator()(void* c) const {
  SDL_GL_DeleteContext(c);
}

WindowedContext::WindowedContext(const WindowOptions& o) {
#ifdef __EMSCRIPTEN__
  // WebGL 2, which is OpenGL ES 3.0.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  // SDL reads these attributes when it creates the window and the context, so they are set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.offscreen) flags |= SDL_WINDOW_HIDDEN;
  // Offscreen wins over full screen: a hidden window never gets the full-screen flag.
  if (o.fullscreen && !o.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  ScreenRect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height};
  // A hidden window keeps the size asked for: tests compare its pictures pixel by pixel.
  if (!o.offscreen) {
    const ScreenRect screen = UsableBounds(0);
    const ScreenRect fitted = FitWindow({screen.x, screen.y, o.width, o.height}, screen);
    place.width = fitted.width;
    place.height = fitted.height;
    // Centred on the free part of the screen; SDL centres it where the screen does not say.
    if (screen.width > 0 && screen.height > 0) {
      // With a free area 1920 wide starting at x 0 and a fitted width of 1280, x is 0 + 640 / 2 =
      // 320. Adding screen.x and screen.y keeps the window clear of a panel on the left or top
      // edge.
      place.x = screen.x + (screen.width - fitted.width) / 2;
      place.y = screen.y + (screen.height - fitted.height) / 2;
    }
  }
  window_.reset(
      SDL_CreateWindow(o.title.c_str(), place.x, place.y, place.width, place.height, flags));
  if (!window_) Fail("cannot open a window");
  context_.reset(SDL_GL_CreateContext(window_.get()));
  // A throw here still frees the window and the video system, since both are members already
  // built.
  if (!context_) Fail(kContextName);
  SDL_GL_MakeCurrent(window_.get(), context_.get());
}

WindowedContext::~WindowedContext() = default;

Vec2 WindowedContext::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_.get(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 WindowedContext::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void WindowedContext::Swap() const {
  SDL_GL_SwapWindow(window_.get());
}

void WindowedContext::SetFullscreen(bool on) {
  SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool WindowedContext::fullscreen() const {
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this one test is true
  // for both kinds of full screen.
  return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

DisplayMode WindowedContext::fullscreenMode() const {
  SDL_DisplayMode m{};
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_.get()));
  // Masking with the desktop flag keeps both full-screen bits; equality with the plain flag then
  // means a display mode of the window's own, not the desktop's.
  const bool ownMode =
      (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN;
  if (ownMode && SDL_GetWindowDisplayMode(window_.get(), &m) == 0)
    return {m.w, m.h, m.refresh_rate};
  if (SDL_GetDesktopDisplayMode(display, &m) == 0) return {m.w, m.h, m.refresh_rate};
  // Last resort when SDL gives no mode: the window's size, with 0 for an unknown refresh rate.
  const Vec2 size = windowSize();
  return {static_cast<int>(size.x), static_cast<int>(size.y), 0};
}

void WindowedContext::ApplyFullscreen(int width, int height) {
  SDL_DisplayMode wanted{};
  wanted.w = width;
  wanted.h = height;
  SDL_DisplayMode closest{};
  const int display = SDL_GetWindowDisplayIndex(window_.get());
  // SDL returns null when no mode is large enough for the request. That case, and a width or
  // height of zero or less, ends in desktop full screen.
  if (width > 0 && height > 0 &&
      SDL_GetClosestDisplayMode(display < 0 ? 0 : display, &wanted, &closest)) {
    SDL_SetWindowDisplayMode(window_.get(), &closest);
    SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN);
  } else {
    SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
}

void WindowedContext::PlaceWindow(const ScreenRect& place) {
  // Full screen is left first, so that the size and position act on the ordinary window.
  SDL_SetWindowFullscreen(window_.get(), 0);
  SDL_SetWindowSize(window_.get(), place.width, place.height);
  SDL_SetWindowPosition(window_.get(), place.x, place.y);
}

ScreenRect WindowedContext::windowRect() const {
  ScreenRect r;
  SDL_GetWindowPosition(window_.get(), &r.x, &r.y);
  SDL_GetWindowSize(window_.get(), &r.width, &r.height);
  return r;
}

ScreenRect WindowedContext::usableScreen() const {
  const int display = SDL_GetWindowDisplayIndex(window_.get());
  return UsableBounds(display < 0 ? 0 : display);
}

bool WindowedContext::SetSwapInterval(int interval) {
#ifdef __EMSCRIPTEN__
  // The browser shows each frame on the display's refresh whatever is asked.
  (void)interval;
  return true;
#else
  // Acts on the current GL context, which the constructor made current.
  return SDL_GL_SetSwapInterval(interval) == 0;
#endif
}

int WindowedContext::refreshRate() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_.get());
  // SDL gives a refresh rate of 0 when it is unspecified, so that counts as no answer too.
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
    return 60;
  return mode.refresh_rate;
}

}  // namespace hadal

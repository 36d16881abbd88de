// The renderer service. It draws the world after each frame: every camera on an active object,
// those with render targets first, the world-space UI inside each camera's view, the camera
// image effects, then the screen-space UI. Game code reaches it for device copies of render
// targets and the screen's size; tests read what the last frame drew.
//
// Two backends: OpenGL in the window, and a null renderer for headless runs that walks the
// same scene the same way and records what it would have drawn.
#pragma once

#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Texture.h"

namespace hadal {

class RenderTexture;

// The share of the screen's width and height at which the screen cameras draw the 3D view
// before it is scaled up to the screen. The lowest step keeps instruments readable; the default
// holds 60 frames a second on a software rasterizer at 1280x720.
inline constexpr float kMinRenderScale = 0.25f;
inline constexpr float kDefaultRenderScale = 0.5f;
// Any scale brought into range; a value that is no number gives the default.
inline float ClampRenderScale(float scale) {
  return scale >= kMinRenderScale
             ? (scale <= 1 ? scale : 1.0f)
             : (scale < kMinRenderScale ? kMinRenderScale : kDefaultRenderScale);
}

class IRenderer {
 public:
  virtual ~IRenderer() = default;

  // A new RGBA8 texture holding the render target's current content, copied on the device.
  virtual Texture CopyToTexture(RenderTexture& source) = 0;

  // Size of the screen (the window's drawable area) in pixels.
  virtual Vec2 screenSize() const = 0;

  // The screen cameras draw at this share of the screen's size (clamped to kMinRenderScale
  // to 1) and are scaled up to it; the screen-space UI is always drawn at the full size.
  virtual void SetRenderScale(float scale) = 0;
  virtual float renderScale() const = 0;

  // The gamma of the finished picture, UI and all: the last pass raises every screen pixel to
  // 1/gamma, so a screenshot shows what the monitor shows. 1 leaves the picture as drawn and
  // costs nothing; more lifts the shadows for a dark screen. Clamped to a sane range.
  virtual void SetOutputGamma(float gamma) = 0;
  virtual float outputGamma() const = 0;
};

// Any gamma brought into 0.25 to 4; a value that is no number gives 1.
inline float ClampOutputGamma(float gamma) {
  return gamma >= 0.25f ? (gamma <= 4 ? gamma : 4.0f) : (gamma < 0.25f ? 0.25f : 1.0f);
}

}  // namespace hadal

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

class World;
class RenderTexture;

class IRenderer {
 public:
  virtual ~IRenderer() = default;

  // Draws the world as it stands (the app calls this once a frame).
  virtual void Render(World& world) = 0;
  // A new RGBA8 texture holding the render target's current content, copied on the device.
  virtual Texture CopyToTexture(RenderTexture& source) = 0;

  // Size of the screen (the window's drawable area) in pixels.
  virtual Vec2 screenSize() const = 0;
};

}  // namespace hadal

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

// What one frame drew, as both backends count it.
struct FrameReport {
  int frame = 0;  // frames rendered so far
  // Object paths of the cameras that rendered, in drawing order.
  std::vector<std::string> cameras;
  int meshesDrawn = 0;  // mesh draws over all cameras
  int lightsUsed = 0;   // enabled lights on active objects
  int particlesDrawn = 0;
  int canvasesDrawn = 0;  // world-space canvas draws plus screen-space canvases
  int textsDrawn = 0;     // text elements with something visible to draw
  int imagesDrawn = 0;
};

class IRenderer {
 public:
  virtual ~IRenderer() = default;

  // Draws the world as it stands (the app calls this once a frame).
  virtual void Render(World& world) = 0;
  // A new RGBA8 texture holding the render target's current content, copied on the device.
  virtual Texture CopyToTexture(RenderTexture& source) = 0;

  // Size of the screen (the window's drawable area) in pixels.
  virtual Vec2 screenSize() const = 0;
  virtual FrameReport lastFrame() const = 0;
  // Device copies made so far, and how many of them are still referred to.
  virtual int texturesCopied() const = 0;
  virtual int liveCopies() const = 0;
};

}  // namespace hadal

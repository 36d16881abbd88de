// The screen's UI, drawn last at the screen's own size so that text and panels stay sharp at
// any render scale, and the font atlases the frame's texts will ask for, packed side by side on
// other threads while the scene draws.
#pragma once

#include <cstddef>
#include <glm/glm.hpp>

#include "engine/render/FramePlan.h"
#include "engine/render/GlTarget.h"

namespace hadal {

class GlFontLibrary;
class GlTextureStore;
class GlUiDrawer;

// Canvas units of a world canvas to pixels of a `pixelHeight`-high picture from the camera.
float WorldCanvasPixelsPerUnit(const CameraPass& pass, const UiCanvasLayout& layout,
                               const glm::vec3& eye, float pixelHeight);

class GlUiPass {
 public:
  GlUiPass(GlFontLibrary& fonts, GlTextureStore& textures, GlUiDrawer& ui);

  // Asks for the atlases, only when the texts or the screen may have changed. `viewHeight`:
  // the height of the screen cameras' picture, which world canvases are drawn into.
  void PrepareText(World& world, const FramePlan& plan, const GlSurface& screen, int viewHeight);
  void Draw(const FramePlan& plan, const GlSurface& screen);

 private:
  GlFontLibrary& fonts_;
  GlTextureStore& textures_;
  GlUiDrawer& ui_;
  std::size_t preparedTexts_ = 0;  // the enabled texts and screen height PrepareText last saw
  int preparedHeight_ = 0;
};

}  // namespace hadal

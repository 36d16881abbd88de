/*
 * Turns the frame plan's laid-out canvases into font atlas requests and then into draws on the
 * window. PrepareText works out how many pixels one canvas unit covers, from the layout scale for
 * screen canvases and from the camera's view for world canvases, and asks the font library for
 * each visible text at that size. Draw handles just the screen canvases. Both hand the same layout
 * scale on, so the raster size asked for matches the one drawn.
 */
#include "engine/render/GlUiPass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/CameraMath.h"
#include "engine/render/GlDrawState.h"
#include "engine/render/GlFontAtlas.h"
#include "engine/render/GlTextureStore.h"
#include "engine/render/GlUiDrawer.h"
#include "platform/World.h"
#include "platform/ui/TextElement.h"

namespace hadal {

float WorldCanvasPixelsPerUnit(const CameraPass& pass, const UiCanvasLayout& layout,
                               const glm::vec3& eye, float pixelHeight) {
  // The clamp keeps the tangent finite and above zero, as it is a divisor below.
  const float tanHalf =
      std::tan(Clamp(pass.camera->fieldOfView, 1.0f, 179.0f) * 0.5f * 3.14159265f / 180.0f);
  const Transform& t = layout.canvas->transform();
  // The floor stops a division by zero when the eye sits on the canvas's origin.
  const float d = std::max(0.05f, glm::distance(glm::vec3(WorldMatrix(t)[3]), eye));
  const float unitsToWorld = std::fabs(t.lossyScale().y);
  // At distance d the picture's height spans 2 * d * tanHalf world units. With a 90 degree view, d
  // = 5, a scale of 0.01 and 1000 pixels, that gives 0.01 * 1000 / 10 = 1 pixel a unit.
  return unitsToWorld * pixelHeight / (2 * d * tanHalf);
}

GlUiPass::GlUiPass(GlFontLibrary& fonts, GlTextureStore& textures, GlUiDrawer& ui)
    : fonts_(fonts), textures_(textures), ui_(ui) {}

void GlUiPass::PrepareText(World& world, const FramePlan& plan, const GlSurface& screen,
                           int viewHeight) {
  const std::size_t texts = world.Enabled<TextElement>().size();
  if (texts == preparedTexts_ && screen.height == preparedHeight_) return;
  preparedTexts_ = texts;
  preparedHeight_ = screen.height;
  auto prepare = [this](const UiCanvasLayout& layout, float pixelsPerUnit) {
    for (const UiNode& n : layout.nodes)
      if (const TextElement* text = n.object->GetComponent<TextElement>();
          text && text->enabled() && !text->text.empty() && n.alpha > 0)
        fonts_.Prepare(text->font, text->fontSize * pixelsPerUnit);
  };
  for (const UiCanvasLayout& layout : *plan.ui)
    if (!layout.canvas->isWorldSpace()) prepare(layout, layout.scale);
  // The pictures world canvases are drawn into: a render target's, or the screen cameras' view.
  for (const CameraPass& pass : plan.passes) {
    const float height = pass.target ? static_cast<float>(textures_.TargetOf(*pass.target).height())
                                     : static_cast<float>(viewHeight);
    const glm::vec3 eye = ToGlm(pass.camera->transform().position());
    for (const UiCanvasLayout* layout : pass.worldCanvases)
      prepare(*layout, WorldCanvasPixelsPerUnit(pass, *layout, eye, height));
  }
}

void GlUiPass::Draw(const FramePlan& plan, const GlSurface& screen) {
  screen.Bind();
  // With no depth test, later canvases cover earlier ones, so the order of the plan decides.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  SetBlend(Blend::Transparent);
  const glm::mat4 pixels =
      glm::ortho(0.0f, static_cast<float>(screen.width), 0.0f, static_cast<float>(screen.height));
  for (const UiCanvasLayout& layout : *plan.ui) {
    if (layout.canvas->isWorldSpace()) continue;
    // The scale applies first, then the pixel map: at scale 2, unit 100 lands on pixel 200.
    ui_.Draw(layout, pixels * glm::scale(glm::mat4(1), glm::vec3(layout.scale, layout.scale, 1)),
             layout.scale);
  }
  SetBlend(Blend::Opaque);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace hadal

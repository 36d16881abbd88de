#include "engine/render/GlRenderer.h"

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/WorldControl.h"
#include "platform/World.h"

namespace hadal {

GlRenderer::GlRenderer(std::string assetDir, ILog* log, std::function<Vec2()> drawableSize,
                       RenderHeadStart* headStart)
    : assetDir_(std::move(assetDir)), log_(log), drawableSize_(std::move(drawableSize)) {
  textures_ = std::make_unique<GlTextureStore>(context_, assetDir_, log_, headStart);
  fonts_ = std::make_unique<GlFontLibrary>(context_, headStart);
  const std::string dir = assetDir_ + "/shaders";
  ui_ = std::make_unique<GlUiDrawer>(dir, context_, *textures_, *fonts_, log_);
  // Every branch of the shaders is compiled once here, so a shader error shows at start.
  meshPass_ = std::make_unique<GlMeshPass>(dir, context_, *textures_, *ui_);
  effectsPass_ = std::make_unique<GlEffectsPass>(dir, context_);
  cameras_ = std::make_unique<GlScreenCameras>(context_, *textures_, *meshPass_, *effectsPass_);
  uiPass_ = std::make_unique<GlUiPass>(*fonts_, *textures_, *ui_);
  gammaPass_ = std::make_unique<GlGammaPass>(dir, context_);
  // The view mirrors z (see CameraMath.h), so faces that look at the camera wind clockwise.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::Render(World& world) {
  CountFrame(Draw(world), report_);
}

Image8 GlRenderer::Capture(World& world) {
  if (!drawnOnce_) return {};
  Draw(world);
  return ReadFrame();
}

int GlRenderer::livePrograms() const {
  return meshPass_->programs().live() + effectsPass_->live();
}

void GlRenderer::ReleaseUnusedPrograms() {
  glUseProgram(0);  // a program in use would only be marked for deletion
  meshPass_->programs().ReleaseUsedNoLaterThan(passAtSwitch_);
  effectsPass_->ReleaseUsedNoLaterThan(passAtSwitch_);
#if defined(__GLIBC__)
  // The driver's memory for them, and whatever the last scene's objects held, lies freed in
  // small pieces across the heap: hand the whole free pages back to the system.
  malloc_trim(0);
#endif
}

FramePlan GlRenderer::Draw(World& world) {
  // Each scene keeps the programs its frames draw with. When a new one opens, those the scene
  // before built (tens of megabytes in the driver) wait a second: whatever the new scene has not
  // drawn with by then goes, and it builds anything more when a frame first needs it.
  if (const int switches = WorldControl(world).sceneSwitches(); switches != sceneSwitches_) {
    if (drawnOnce_) {
      passAtSwitch_ = meshPass_->serial();
      framesSinceSwitch_ = 0;
    }
    sceneSwitches_ = switches;
  }
  if (framesSinceSwitch_ >= 0 && ++framesSinceSwitch_ > kSceneSettleFrames) {
    ReleaseUnusedPrograms();
    framesSinceSwitch_ = -1;
  }
  const Vec2 size = drawableSize_();
  screen_ = {0, std::max(1, static_cast<int>(size.x)), std::max(1, static_cast<int>(size.y))};
  FramePlan plan = PlanFrame(
      world, {static_cast<float>(screen_.width), static_cast<float>(screen_.height)}, uiLayout_);
  const float time = world.time().unscaledTime();
  // At a gamma of 1 the frame goes straight to the back buffer; otherwise into the gamma
  // pass's picture, which it brings to the back buffer last.
  const bool gamma = outputGamma_ < 0.999f || outputGamma_ > 1.001f;
  const GlSurface drawTo = gamma ? gammaPass_->Begin(screen_) : screen_;
  uiPass_->PrepareText(world, plan, drawTo,
                       GlScreenCameras::ViewPixels(screen_.height, renderScale_));
  ui_->BeginFrame();
  meshPass_->BeginFrame(plan.lights);
  std::vector<const CameraPass*> onScreen;
  for (const CameraPass& pass : plan.passes) {
    if (pass.target) {
      cameras_->DrawTarget(pass, time);
    } else {
      onScreen.push_back(&pass);
    }
  }
  cameras_->DrawScreen(onScreen, drawTo, renderScale_, time);
  meshPass_->EndFrame();
  uiPass_->Draw(plan, drawTo);
  if (gamma) gammaPass_->Finish(screen_, outputGamma_);
  fonts_->DropUnasked();
  drawnOnce_ = true;
  return plan;
}

Image8 GlRenderer::ReadFrame() const {
  Image8 img;
  if (!drawnOnce_) return img;
  img.width = screen_.width;
  img.height = screen_.height;
  img.rgba.resize(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  return img;
}

Image8 GlRenderer::ReadTarget(const RenderTexture& target) {
  const GlTarget& t = textures_->TargetOf(target);
  Image8 img;
  img.width = t.width();
  img.height = t.height();
  img.rgba.resize(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t.framebuffer());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  return img;
}

Texture GlRenderer::CopyToTexture(RenderTexture& source) {
  return textures_->Copy(source);
}

}  // namespace hadal

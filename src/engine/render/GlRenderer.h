// The OpenGL renderer (3.3 core through libepoxy; shaders in the GLES 3.0 subset). Each frame
// it draws the plan every backend shares, pass by pass, each in its own file: the cameras with
// render targets into their targets, then the screen cameras (GlScreenCameras: straight into
// the back buffer, or into one view image at the render scale that the effects pass finishes
// at the picture's own size and scales up), each camera's meshes, world canvases and particles
// (GlMeshPass), then the screen-space UI at the screen's own size (GlUiPass), so text and
// panels stay sharp at any render scale; while the player's gamma is not 1, all of that goes into
// a picture that the gamma pass (GlGammaPass) brings to the back buffer last. The renderer only
// orders the passes, keeps what they share (textures, fonts, the UI drawer) and lets go what a new
// scene no longer draws with. The window shows the back buffer at its swap; a screenshot draws the
// frame again and reads it before any swap.
//
// On a software rasterizer nearly all of a frame is spent shading pixels (the rasterizer's
// threads run the fragment programs; the calling thread's draw calls are a few per cent), so
// the renderer never shades one for nothing: no whole-screen copy, no effect pass that changes
// nothing, effects worked out once for each picture pixel rather than for each screen pixel,
// and the lit and unlit programs come in variants that leave out what a camera, a material or
// the lights at hand do not need, each built when first drawn with.
//
// Needs a current GL context for its whole life; the window owns that context.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Backends.h"
#include "engine/core/Diagnostics.h"
#include "engine/render/FramePlan.h"
#include "engine/render/GlEffectsPass.h"
#include "engine/render/GlFontAtlas.h"
#include "engine/render/GlGammaPass.h"
#include "engine/render/GlMeshPass.h"
#include "engine/render/GlScreenCameras.h"
#include "engine/render/GlTarget.h"
#include "engine/render/GlTextureStore.h"
#include "engine/render/GlUiDrawer.h"
#include "engine/render/GlUiPass.h"
#include "engine/render/ImageFile.h"

namespace hadal {

class ILog;
class RenderHeadStart;

class GlRenderer : public IRendererBackend, public IRenderDiagnostics {
 public:
  // `drawableSize` reports the window's drawable size in pixels; `headStart`, when there is one,
  // has been making pictures and faces since before the context opened. Throws
  // std::runtime_error when a shader is missing or does not build.
  GlRenderer(std::string assetDir, ILog* log, std::function<Vec2()> drawableSize,
             RenderHeadStart* headStart = nullptr);
  ~GlRenderer() override;

  void Render(World& world) override;
  // Draws the world as it stands once more, as Render would (counting nothing), and reads the
  // picture back before anything swaps it away: what the window shows after the last frame.
  // Empty before the first frame.
  Image8 Capture(World& world);
  Texture CopyToTexture(RenderTexture& source) override;
  Vec2 screenSize() const override { return drawableSize_(); }
  void SetRenderScale(float scale) override { renderScale_ = ClampRenderScale(scale); }
  float renderScale() const override { return renderScale_; }
  void SetOutputGamma(float gamma) override { outputGamma_ = ClampOutputGamma(gamma); }
  float outputGamma() const override { return outputGamma_; }
  FrameReport lastFrame() const override { return report_; }
  int texturesCopied() const override { return textures_->copiesMade(); }
  int liveCopies() const override { return textures_->liveCopies(); }

  // The back buffer as it is now (rows from the bottom up): the frame just drawn, until the
  // window swaps it.
  Image8 ReadFrame() const;
  // What a render target holds now (rows from the bottom up): the picture its camera drew last.
  Image8 ReadTarget(const RenderTexture& target);
  // The mesh and effect programs built and held now (tests of what a scene keeps).
  int livePrograms() const;
  // Frames a new scene draws before the programs it has not used go.
  static constexpr int kSceneSettleFrames = 60;

 private:
  // Draws the plan into the back buffer; returns it (Render counts it).
  FramePlan Draw(World& world);
  // Lets go the mesh and effect programs no pass has used since the last scene change.
  void ReleaseUnusedPrograms();

  std::string assetDir_;
  ILog* log_;
  std::function<Vec2()> drawableSize_;
  std::shared_ptr<const bool> context_ = std::make_shared<const bool>(true);
  std::unique_ptr<GlTextureStore> textures_;
  std::unique_ptr<GlFontLibrary> fonts_;
  std::unique_ptr<GlUiDrawer> ui_;
  // The passes, which draw with the three above.
  std::unique_ptr<GlMeshPass> meshPass_;
  std::unique_ptr<GlEffectsPass> effectsPass_;
  std::unique_ptr<GlScreenCameras> cameras_;
  std::unique_ptr<GlUiPass> uiPass_;
  std::unique_ptr<GlGammaPass> gammaPass_;
  GlSurface screen_;
  UiLayoutCache uiLayout_;  // built again only when the UI changes
  bool drawnOnce_ = false;
  int sceneSwitches_ = -1;      // the world's count of opened scenes at the last frame drawn
  unsigned passAtSwitch_ = 0;   // the last pass drawn before the latest scene change
  int framesSinceSwitch_ = -1;  // counting up to the release after it; -1: none pending
  float renderScale_ = kDefaultRenderScale;
  float outputGamma_ = 1.0f;
  FrameReport report_;
};

}  // namespace hadal

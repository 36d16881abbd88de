// The renderer of headless runs: it works out what a frame would have drawn, as the GL renderer
// plans it, and makes texture copies that carry no pixels, so that game tests can check
// cameras, visibility and picture taking without a device. Nothing is planned unless asked: a
// frame only counts, and lastFrame() plans the world as the last frame left it, once (a
// headless run that nobody asks pays nothing for the renderer).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Backends.h"
#include "engine/core/Diagnostics.h"

namespace hadal {

class NullRenderer : public IRendererBackend, public IRenderDiagnostics {
 public:
  explicit NullRenderer(Vec2 screen = {1280, 720}) : screen_(screen) {}

  void Render(World& world) override;
  Texture CopyToTexture(RenderTexture& source) override;
  Vec2 screenSize() const override { return screen_; }
  void SetRenderScale(float scale) override { renderScale_ = ClampRenderScale(scale); }
  float renderScale() const override { return renderScale_; }
  void SetOutputGamma(float gamma) override { outputGamma_ = ClampOutputGamma(gamma); }
  float outputGamma() const override { return outputGamma_; }
  FrameReport lastFrame() const override;
  int texturesCopied() const override { return copied_; }
  int liveCopies() const override;

  void SetScreenSize(Vec2 s) { screen_ = s; }
  // Plans made so far (each one answered a lastFrame() after a new frame).
  int plansMade() const { return plans_; }

 private:
  Vec2 screen_;
  float renderScale_ = kDefaultRenderScale;
  float outputGamma_ = 1.0f;
  const World* world_ = nullptr;  // of the last frame; it outlives this renderer's use
  int frames_ = 0;
  mutable FrameReport report_;
  mutable bool planned_ = true;
  mutable int plans_ = 0;
  int copied_ = 0;
  std::vector<std::weak_ptr<TextureData>> copies_;
};

}  // namespace hadal

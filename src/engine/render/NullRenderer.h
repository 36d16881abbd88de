// The renderer of headless runs: it plans every frame as the GL renderer does and records what
// it would have drawn, and makes texture copies that carry no pixels, so that game tests can
// check cameras, visibility and picture taking without a device.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Diagnostics.h"
#include "platform/Renderer.h"

namespace hadal {

class NullRenderer : public IRenderer, public IRenderDiagnostics {
 public:
  explicit NullRenderer(Vec2 screen = {1280, 720}) : screen_(screen) {}

  void Render(World& world) override;
  Texture CopyToTexture(RenderTexture& source) override;
  Vec2 screenSize() const override { return screen_; }
  FrameReport lastFrame() const override { return report_; }
  int texturesCopied() const override { return copied_; }
  int liveCopies() const override;

  void SetScreenSize(Vec2 s) { screen_ = s; }

 private:
  Vec2 screen_;
  FrameReport report_;
  int copied_ = 0;
  std::vector<std::weak_ptr<TextureData>> copies_;
};

}  // namespace hadal

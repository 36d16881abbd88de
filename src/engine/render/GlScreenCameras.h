// Where each camera's picture goes. A camera with a render target draws into the target at its
// size (through a scratch image when it has effects). The screen cameras draw straight into
// the window's back buffer when they are at full scale and no image effect changes the
// picture; otherwise they draw together into one view image at the render scale, which the
// effects pass finishes at the picture's own size and scales up to the screen.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/FramePlan.h"
#include "engine/render/GlEffectsPass.h"
#include "engine/render/GlMeshPass.h"
#include "engine/render/GlTarget.h"

namespace hadal {

class GlTextureStore;

class GlScreenCameras {
 public:
  GlScreenCameras(const GlContextToken& context, GlTextureStore& textures, GlMeshPass& meshes,
                  GlEffectsPass& effects);

  // A camera with a render target, at the target's size.
  void DrawTarget(const CameraPass& pass, float time);
  // The screen cameras in order, into `screen` or through the view image at `renderScale`.
  void DrawScreen(const std::vector<const CameraPass*>& passes, const GlSurface& screen,
                  float renderScale, float time);
  // The size of the view image the screen cameras draw into at `renderScale`.
  static int ViewPixels(int screenPixels, float renderScale);

 private:
  // `slot` made, or resized, to `width` x `height`.
  GlTarget& TargetOfSize(std::unique_ptr<GlTarget>& slot, int width, int height,
                         GlTarget::Depth depth = GlTarget::Depth::With);

  GlContextToken context_;
  GlTextureStore& textures_;
  GlMeshPass& meshes_;
  GlEffectsPass& effects_;
  std::unique_ptr<GlTarget> scratch_;   // a render target's picture before its effects
  std::unique_ptr<GlTarget> view_;      // the screen cameras' picture at the render scale
  std::unique_ptr<GlTarget> finished_;  // that picture with its effects, before it is scaled up
};

}  // namespace hadal

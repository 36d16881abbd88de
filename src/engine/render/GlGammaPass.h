// The renderer's last pass: the player's brightness. While the gamma is not 1 the frame is drawn
// into a picture of the screen's size instead of the back buffer, and this pass copies it to the
// back buffer through the gamma curve, so the window, a screenshot and every picture on the
// cabin monitor show the same brightness. At a gamma of 1 nothing of this runs: the frame goes
// straight to the back buffer as before and costs no extra copy.
#pragma once

#include <memory>
#include <string>

#include "engine/render/GlProgram.h"
#include "engine/render/GlTarget.h"

namespace hadal {

class GlGammaPass {
 public:
  // Throws std::runtime_error when the shader is missing or does not build.
  GlGammaPass(const std::string& shaderDir, const GlContextToken& context);

  // The surface the frame draws into: a picture the size of `screen`.
  GlSurface Begin(const GlSurface& screen);
  // The picture drawn since Begin, into `screen` through `gamma`.
  void Finish(const GlSurface& screen, float gamma);

 private:
  GlContextToken context_;
  GlProgram program_;
  GlObject emptyVao_;
  std::unique_ptr<GlTarget> picture_;
};

}  // namespace hadal

/*
 * Redirects the frame into a picture of its own, then copies that to the screen with the
 * brightness applied; Finish reads the picture Begin made, so Begin must come first.
 */
#include "engine/render/GlGammaPass.h"

#include "engine/render/GlDrawState.h"

namespace hadal {

GlGammaPass::GlGammaPass(const std::string& shaderDir, const GlContextToken& context)
    : context_(context),
      program_(shaderDir, "post.vert", "gamma.frag", context),
      emptyVao_(MakeVertexArray(context)) {
  program_.Use();
  program_.Set("u_image", 0);
}

GlSurface GlGammaPass::Begin(const GlSurface& screen) {
  if (!picture_) {
    picture_ = std::make_unique<GlTarget>(context_, screen.width, screen.height);
  } else {
    picture_->Resize(screen.width, screen.height);
  }
  return picture_->surface();
}

void GlGammaPass::Finish(const GlSurface& screen, float gamma) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  screen.Bind();
  program_.Use();
  // A gamma of 2 sends 0.5; 0 has no inverse, so the caller must pass another value.
  program_.Set("u_inverseGamma", 1.0f / gamma);
  // One screen pixel from one picture pixel: the copy blurs nothing.
  DrawWholeTarget(picture_->colorTexture(), GL_NEAREST, emptyVao_.get());
}

}  // namespace hadal

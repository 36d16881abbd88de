#include "engine/render/GlGammaPass.h"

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
  program_.Set("u_inverseGamma", 1.0f / gamma);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, picture_->colorTexture());
  // One screen pixel from one picture pixel: the copy blurs nothing.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindVertexArray(emptyVao_.get());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace hadal

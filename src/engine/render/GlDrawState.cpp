/*
 * Sets the blend and depth state surfaces draw with, and holds helpers for shader variants and
 * whole-target passes.
 */
#include "engine/render/GlDrawState.h"

#include "platform/render/Material.h"

namespace hadal {

Blend BlendOf(const Material* m) {
  // The null test comes first, so no material means opaque; an unknown blend name gives
  // Transparent.
  if (!m || m->blend == "opaque") return Blend::Opaque;
  return m->blend == "additive" ? Blend::Additive : Blend::Transparent;
}

void SetBlend(Blend b) {
  if (b == Blend::Opaque) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return;
  }
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, b == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  // Stays off until the next Opaque call; a depth glClear obeys this mask too.
  glDepthMask(GL_FALSE);
}

std::string ShaderDefine(const char* name, int value) {
  return std::string("#define ") + name + " " + std::to_string(value) + "\n";
}

void DrawWholeTarget(GLuint texture, GLint filter, GLuint vao) {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glBindVertexArray(vao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace hadal

#include "engine/render/GlDrawState.h"

#include "platform/render/Material.h"

namespace hadal {

Blend BlendOf(const Material* m) {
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
  glDepthMask(GL_FALSE);
}

std::string ShaderDefine(const char* name, int value) {
  return std::string("#define ") + name + " " + std::to_string(value) + "\n";
}

}  // namespace hadal

#include "engine/render/GlTexture.h"

namespace hadal {

GlTexture::GlTexture(const GlContextToken& context, int width, int height)
    : tex_(MakeTexture(context)), width_(width), height_(height) {
  glBindTexture(GL_TEXTURE_2D, tex_.get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  SetSampling(true, false);
}

void GlTexture::Upload(const std::vector<std::uint8_t>& rgba, int width, int height, bool mipmaps) {
  width_ = width;
  height_ = height;
  glBindTexture(GL_TEXTURE_2D, tex_.get());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               rgba.data());
  if (mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D);
    // Nearest mip level, blended within it: half the taps of trilinear filtering, which a
    // software rasterizer feels, and no visible seams at the game's distances.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  }
}

void GlTexture::SetSampling(bool smooth, bool repeat) {
  glBindTexture(GL_TEXTURE_2D, tex_.get());
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace hadal

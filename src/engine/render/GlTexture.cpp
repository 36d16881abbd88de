#include "engine/render/GlTexture.h"

#include <algorithm>

namespace hadal {

GlTexture::GlTexture(const GlContextToken& context, int width, int height)
    : tex_(MakeTexture(context)), width_(width), height_(height) {
  glBindTexture(GL_TEXTURE_2D, tex_.get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  SetSampling(true, false);
}

namespace {

// The next mip level: each pixel the mean of the (up to) 2 x 2 pixels it covers.
std::vector<std::uint8_t> HalfSize(const std::vector<std::uint8_t>& rgba, int w, int h, int& nw,
                                   int& nh) {
  nw = std::max(1, w / 2);
  nh = std::max(1, h / 2);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(nw) * static_cast<std::size_t>(nh) * 4);
  for (int y = 0; y < nh; ++y)
    for (int x = 0; x < nw; ++x) {
      const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
      const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
      for (int c = 0; c < 4; ++c) {
        auto at = [&](int px, int py) {
          return static_cast<int>(rgba[(static_cast<std::size_t>(py) * static_cast<std::size_t>(w) +
                                        static_cast<std::size_t>(px)) *
                                           4 +
                                       static_cast<std::size_t>(c)]);
        };
        const int sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
        out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(nw) +
             static_cast<std::size_t>(x)) *
                4 +
            static_cast<std::size_t>(c)] = static_cast<std::uint8_t>((sum + 2) / 4);
      }
    }
  return out;
}

}  // namespace

void GlTexture::Upload(const std::vector<std::uint8_t>& rgba, int width, int height, bool mipmaps) {
  width_ = width;
  height_ = height;
  glBindTexture(GL_TEXTURE_2D, tex_.get());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               rgba.data());
  if (!mipmaps) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    return;
  }
  // The levels are made here rather than by glGenerateMipmap: on a software rasterizer that
  // draws each level with a shader compiled for it, which costs more at start-up than the
  // few small pictures take to halve on the CPU.
  std::vector<std::uint8_t> level = rgba;
  int w = width, h = height, n = 0;
  while (w > 1 || h > 1) {
    int nw = 0, nh = 0;
    level = HalfSize(level, w, h, nw, nh);
    w = nw;
    h = nh;
    glTexImage2D(GL_TEXTURE_2D, ++n, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, n);
  // Nearest mip level, blended within it: half the taps of trilinear filtering, which a
  // software rasterizer feels, and no visible seams at the game's distances.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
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

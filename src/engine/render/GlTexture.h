// A 2D RGBA8 texture on the device.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/GlObject.h"

namespace hadal {

class GlTexture {
 public:
  GlTexture(const GlContextToken& context, int width, int height);
  // Rows from the bottom up; mipmaps make minified pictures (the floor far away) calm.
  void Upload(const std::vector<std::uint8_t>& rgba, int width, int height, bool mipmaps);
  void SetSampling(bool smooth, bool repeat);
  GLuint name() const { return tex_.get(); }
  int width() const { return width_; }
  int height() const { return height_; }
  int revision = -1;  // of the pixels it holds (textures made from pixels)

 private:
  GlObject tex_;
  int width_, height_;
};

}  // namespace hadal

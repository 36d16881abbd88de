// Something to render into: a framebuffer with an RGBA8 colour texture and a depth buffer.
// Render textures, the frame the screen shows, and the scratch image of camera effects.
#pragma once

#include "engine/render/GlObject.h"

namespace hadal {

class GlTarget {
 public:
  GlTarget(const GlContextToken& context, int width, int height);
  // Keeps the objects, reallocates their storage when the size changed.
  void Resize(int width, int height);
  void Bind() const;
  GLuint framebuffer() const { return fbo_.get(); }
  GLuint colorTexture() const { return color_.get(); }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Allocate();
  GlObject fbo_, color_, depth_;
  int width_, height_;
};

}  // namespace hadal

// Something to render into: a framebuffer with an RGBA8 colour texture and a depth buffer.
// Render textures and the scratch image of camera effects. The window's own back buffer is
// drawn into as a plain surface (framebuffer 0). A target that only ever receives a finished
// picture (the effects' output) goes without the depth buffer: it would be as big again.
#pragma once

#include "engine/render/GlObject.h"

namespace hadal {

// Where a pass draws: a framebuffer and its size in pixels.
struct GlSurface {
  GLuint framebuffer = 0;  // 0: the window's back buffer
  int width = 1;
  int height = 1;
  void Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
  }
};

class GlTarget {
 public:
  enum class Depth { With, Without };
  GlTarget(const GlContextToken& context, int width, int height, Depth depth = Depth::With);
  // Keeps the objects, reallocates their storage when the size changed.
  void Resize(int width, int height);
  void Bind() const { surface().Bind(); }
  GlSurface surface() const { return {fbo_.get(), width_, height_}; }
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

/*
 * Builds a framebuffer with its colour texture and optional depth storage, ready to render into.
 * The constructor makes the GL names once, and Allocate gives them storage, both then and whenever
 * Resize sees a new size. The names therefore survive a resize, while the picture does not.
 */
#include "engine/render/GlTarget.h"

#include <stdexcept>
#include <string>

namespace hadal {

GlTarget::GlTarget(const GlContextToken& context, int width, int height, Depth depth)
    : fbo_(MakeFramebuffer(context)),
      color_(MakeTexture(context)),
      depth_(depth == Depth::With ? MakeRenderbuffer(context) : GlObject()),
      width_(width),
      height_(height) {
  Allocate();
}

void GlTarget::Allocate() {
  glBindTexture(GL_TEXTURE_2D, color_.get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_.get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.get(), 0);
  if (depth_) {
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.get());
  }
  // A zero width or height fails here too: an attachment without pixels leaves the framebuffer
  // incomplete.
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("render target " + std::to_string(width_) + "x" +
                             std::to_string(height_) + " is incomplete (" + std::to_string(status) +
                             ")");
  // A new target starts black, not with whatever the memory held.
  glClearColor(0, 0, 0, 1);
  glClear(depth_ ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT);
}

// With the size unchanged the picture stays as it was, so this can be called before each use.
// Otherwise the new size is stored first, because Allocate reads it from the fields.
void GlTarget::Resize(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  Allocate();
}

}  // namespace hadal

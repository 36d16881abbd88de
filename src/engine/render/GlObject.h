// One GL object name with the call that deletes it: textures, buffers, vertex arrays,
// framebuffers, renderbuffers, programs and shaders all go through this. It deletes its object
// only while the GL context it was made in still lives (GlContextToken): handles that outlive
// the renderer, a picture texture kept by game code after the window closed, simply let go.
#pragma once

#include <memory>
#include <utility>

#include "engine/render/Gl.h"

namespace hadal {

// The renderer holds the token's owner; handles hold a weak copy.
using GlContextToken = std::weak_ptr<const bool>;

class GlObject {
 public:
  using Deleter = void (*)(GLuint);

  GlObject() = default;
  GlObject(GLuint name, Deleter deleter, GlContextToken context)
      : name_(name), deleter_(deleter), context_(std::move(context)) {}
  GlObject(GlObject&& o) noexcept
      : name_(std::exchange(o.name_, 0)), deleter_(o.deleter_), context_(std::move(o.context_)) {}
  GlObject& operator=(GlObject&& o) noexcept {
    if (this != &o) {
      Reset();
      name_ = std::exchange(o.name_, 0);
      deleter_ = o.deleter_;
      context_ = std::move(o.context_);
    }
    return *this;
  }
  GlObject(const GlObject&) = delete;
  GlObject& operator=(const GlObject&) = delete;
  ~GlObject() { Reset(); }

  GLuint get() const { return name_; }
  explicit operator bool() const { return name_ != 0; }
  void Reset() {
    if (name_ && deleter_ && !context_.expired()) deleter_(name_);
    name_ = 0;
  }

 private:
  GLuint name_ = 0;
  Deleter deleter_ = nullptr;
  GlContextToken context_;
};

// Makers for each kind, so call sites read GlObject tex = MakeTexture(token).
GlObject MakeTexture(const GlContextToken& t);
GlObject MakeBuffer(const GlContextToken& t);
GlObject MakeVertexArray(const GlContextToken& t);
GlObject MakeFramebuffer(const GlContextToken& t);
GlObject MakeRenderbuffer(const GlContextToken& t);

}  // namespace hadal

/*
 * Keeps one texture descriptor for a render target: the constructor wraps it once with a fresh
 * serial, and each read through texture() first copies the current size fields into it.
 */
#include "platform/render/RenderTexture.h"

#include <stdexcept>

#include "platform/Renderer.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(RenderTexture);

RenderTexture::RenderTexture() {
  auto d = std::make_shared<TextureData>();
  d->kind = TextureKind::RenderTarget;
  d->serial = NextTextureSerial();
  d->width = width;
  d->height = height;
  texture_ = Texture::Wrap(std::move(d));
}

const Texture& RenderTexture::texture() const {
  // The size fields may have changed since the last frame; the handle always reports them.
  texture_.data()->width = width;
  texture_.data()->height = height;
  return texture_;
}

void RenderTexture::OnCreate() {
  texture_.data()->name = "render target " + object().path();
}

Texture RenderTexture::CopyToTexture() {
  IRenderer* r = services().renderer;
  // The copy is the renderer's work, so without one this throws rather than returning an empty
  // texture.
  if (!r) throw std::runtime_error("no renderer to copy a render target with");
  return r->CopyToTexture(*this);
}

}  // namespace hadal

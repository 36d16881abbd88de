/*
 * Turns texture handles into GL textures, made on first use and kept in the handle's `device`
 * slot, so that later calls mostly just return a name. The handle's kind decides what the slot
 * holds: a GlTarget for a render target, a GlTexture for the rest, and the static casts rely on
 * that. Making or uploading a texture changes the current texture binding, so a caller binds what
 * it draws with after resolving.
 */
#include "engine/render/GlTextureStore.h"

#include <algorithm>
#include <filesystem>

#include "engine/render/BuiltinTextures.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderHeadStart.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace hadal {

GlTextureStore::GlTextureStore(GlContextToken context, std::string assetDir, ILog* log,
                               RenderHeadStart* headStart)
    : context_(std::move(context)),
      assetDir_(std::move(assetDir)),
      log_(log),
      headStart_(headStart) {
  white_ = MakeFrom(*Builtin("white"), false);
  dot_ = MakeFrom(*Builtin("dot"), false);
  // Magenta and black: a missing picture is plain to see, never mistaken for a real one.
  Image8 missing;
  missing.width = missing.height = 8;
  for (int i = 0; i < 64; ++i) {
    // Cells of 2 x 2 pixels: pixel (0, 0) gives 0 and is magenta, (2, 0) gives 1 and is black, (2,
    // 2) gives 2 and is magenta again.
    const bool on = ((i % 8) / 2 + (i / 8) / 2) % 2 == 0;
    for (std::uint8_t c : {static_cast<std::uint8_t>(on ? 255 : 0), std::uint8_t{0},
                           static_cast<std::uint8_t>(on ? 255 : 0), std::uint8_t{255}})
      missing.rgba.push_back(c);
  }
  missing_ = MakeFrom(missing, false);
  missing_->SetSampling(false, true);
}

std::optional<Image8> GlTextureStore::Builtin(const std::string& name) {
  if (headStart_)
    if (std::optional<Image8> painted = headStart_->TakePicture(name)) return painted;
  return BuiltinTextures::Make(name);  // no head start, or needed again after its texture went
}

std::shared_ptr<GlTexture> GlTextureStore::MakeFrom(const Image8& image, bool mipmaps) {
  auto t = std::make_shared<GlTexture>(context_, image.width, image.height);
  // Sampling is set before the upload because Upload switches the minifying filter to a mipmap
  // one, which a later SetSampling would undo.
  t->SetSampling(true, true);
  t->Upload(image.rgba, image.width, image.height, mipmaps);
  return t;
}

std::shared_ptr<GlTexture> GlTextureStore::LoadAsset(const std::string& name) {
  // The map holds weak pointers, so it keeps no texture alive; a name that is new or whose texture
  // has gone locks to null and is loaded below.
  if (auto cached = byName_[name].lock()) return cached;
  std::shared_ptr<GlTexture> t;
  if (auto builtin = Builtin(name)) {
    t = MakeFrom(*builtin, true);
    // Hard-edged pixels: this also replaces the mipmap filter Upload chose, so only the full-size
    // level is sampled.
    if (name == "checker" || name == "static") t->SetSampling(false, true);
  } else {
    const std::string path = assetDir_ + "/textures/" + name + ".png";
    try {
      t = MakeFrom(LoadPng(path), true);
    } catch (const std::exception& e) {
      // The insert succeeds once per name, so a picture that fails to load is logged once. It is
      // not entered in the map, but Resolve stores the placeholder in the handle, which then does
      // not try the file again.
      if (log_ && reported_.insert(name).second)
        log_->Write(LogLevel::Error, "texture \"" + name + "\": " + e.what());
      return missing_;
    }
  }
  byName_[name] = t;
  return t;
}

GLuint GlTextureStore::Resolve(const Texture& t) {
  TextureData* d = t.data();
  if (!d) return white_->name();
  switch (d->kind) {
    case TextureKind::RenderTarget:
      // A live render target shows whatever its camera drew last, black before that.
      if (!d->device)
        d->device =
            std::make_shared<GlTarget>(context_, std::max(d->width, 1), std::max(d->height, 1));
      return std::static_pointer_cast<GlTarget>(d->device)->colorTexture();
    case TextureKind::Copy:
      return d->device ? std::static_pointer_cast<GlTexture>(d->device)->name() : missing_->name();
    case TextureKind::Pixels: {
      auto tex = std::static_pointer_cast<GlTexture>(d->device);
      if (!tex) {
        tex = std::make_shared<GlTexture>(context_, std::max(d->width, 1), std::max(d->height, 1));
        tex->SetSampling(true, false);
        d->device = tex;
      }
      // With no pixels to send, the texture keeps its last picture even when the revision has
      // moved on.
      if (tex->revision != d->revision && !d->pixels.empty()) {
        tex->Upload(d->pixels, d->width, d->height, false);
        tex->revision = d->revision;
        // The device holds them now; new pixels come whole through SetPixels.
        std::vector<std::uint8_t>().swap(d->pixels);
      }
      return tex->name();
    }
    case TextureKind::Asset:
      break;
  }
  // The handle learns its size only here, once the picture is read; code that needs an asset's
  // width or height must resolve it first.
  if (!d->device) {
    auto tex = LoadAsset(d->name);
    d->width = tex->width();
    d->height = tex->height();
    d->device = tex;
  }
  return std::static_pointer_cast<GlTexture>(d->device)->name();
}

// A change of the render texture's size reaches its target here and not in Resolve. For a target
// made just now the Resize does nothing.
GlTarget& GlTextureStore::TargetOf(const RenderTexture& rt) {
  TextureData* d = rt.texture().data();  // texture() brings the handle's size up to date
  if (!d->device) d->device = std::make_shared<GlTarget>(context_, d->width, d->height);
  auto target = std::static_pointer_cast<GlTarget>(d->device);
  target->Resize(d->width, d->height);
  return *target;
}

Texture GlTextureStore::Copy(const RenderTexture& rt) {
  // The binding is saved before TargetOf, which may make or resize the target and leave it bound.
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  GlTarget& source = TargetOf(rt);
  auto tex = std::make_shared<GlTexture>(context_, source.width(), source.height());
  // The copy below reads from the read framebuffer, so the target has to be bound there first.
  // Binding GL_FRAMEBUFFER afterwards sets both the read and the draw side.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source.framebuffer());
  glBindTexture(GL_TEXTURE_2D, tex->name());
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, source.width(), source.height());
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));

  auto d = std::make_shared<TextureData>();
  d->kind = TextureKind::Copy;
  d->serial = NextTextureSerial();
  d->width = source.width();
  d->height = source.height();
  d->name = "copy " + std::to_string(++copies_) + " of " + rt.object().path();
  d->device = tex;
  // Dropping the dead entries at each copy keeps the list from growing with every copy ever made.
  std::erase_if(copyHandles_, [](const std::weak_ptr<TextureData>& w) { return w.expired(); });
  copyHandles_.push_back(d);
  return Texture::Wrap(std::move(d));
}

int GlTextureStore::liveCopies() const {
  return static_cast<int>(std::count_if(copyHandles_.begin(), copyHandles_.end(),
                                        [](const auto& w) { return !w.expired(); }));
}

}  // namespace hadal

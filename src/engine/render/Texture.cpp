/*
 * Creates textures, either named assets or pixels held in memory, and converts them to and from
 * field values. Each creation takes a new serial, while SetPixels keeps the serial and raises the
 * revision.
 */
#include "platform/render/Texture.h"

#include <atomic>

#include "platform/render/RenderTexture.h"

namespace hadal {

// The first serial is 1, and the atomic counter gives concurrent callers different numbers.
std::uint64_t NextTextureSerial() {
  static std::atomic<std::uint64_t> serial{0};
  return ++serial;
}

// Records the name only; nothing is loaded or looked up here.
Texture Texture::Asset(std::string name) {
  auto d = std::make_shared<TextureData>();
  d->kind = TextureKind::Asset;
  d->name = std::move(name);
  d->serial = NextTextureSerial();
  return Texture(std::move(d));
}

Texture Texture::FromPixels(int width, int height, std::vector<std::uint8_t> rgba,
                            std::string name) {
  auto d = std::make_shared<TextureData>();
  d->kind = TextureKind::Pixels;
  d->serial = NextTextureSerial();
  // Needs the serial set above: unnamed pixels with serial 7 are called "pixels 7".
  d->name = name.empty() ? "pixels " + std::to_string(d->serial) : std::move(name);
  Texture t(std::move(d));
  // SetPixels checks the size, and accepts the texture only because kind is already Pixels.
  t.SetPixels(width, height, std::move(rgba));
  return t;
}

const std::string& Texture::name() const {
  // Static, so the reference returned for an empty texture stays valid.
  static const std::string none;
  return data_ ? data_->name : none;
}

void Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  if (!data_ || data_->kind != TextureKind::Pixels)
    throw std::logic_error("only a texture made from pixels takes new pixels");
  // A 2 x 3 picture needs 24 bytes. The check precedes any change, so a refused call keeps the old
  // picture.
  if (width < 1 || height < 1 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    throw std::invalid_argument("pixels must be width x height x 4 bytes");
  data_->width = width;
  data_->height = height;
  data_->pixels = std::move(rgba);
  ++data_->revision;
}

Value Describe<Texture>::get(const void* p) const {
  const auto& t = *static_cast<const Texture*>(p);
  return t ? Value(t.name()) : Value();
}

void Describe<Texture>::set(void* p, const Value& v, FieldContext& ctx) const {
  auto* t = static_cast<Texture*>(p);
  if (v.isNull()) {
    *t = Texture();
    return;
  }
  if (v.isString()) {
    if (v.asString().empty()) throw FieldError("a texture name is not empty");
    *t = Texture::Asset(v.asString());
    return;
  }
  const Value* target = v.find("renderTexture");
  // The size test refuses an object with extra keys.
  if (v.isObject() && target && target->isString() && v.asObject().size() == 1) {
    const std::string path = target->asString();
    // path is captured by copy, so the callback does not depend on v still existing when it runs.
    ctx.resolveObject(path, [t, path](SceneObject& o) {
      const auto* rt = o.GetComponent<RenderTexture>();
      if (!rt) throw FieldError("\"" + path + "\" has no RenderTexture");
      *t = rt->texture();
    });
    return;
  }
  throw FieldError("a texture is an asset name, {\"renderTexture\": \"Path\"} or null, got " +
                   ToJson(v));
}

}  // namespace hadal

// Textures as game code holds them: shared handles to one image. A texture lives as long as
// something refers to it (a material, a component field, the renderer's frame); the last handle
// to go releases it, the device copy included.
//
// Kinds: a named asset (assets/textures/NAME.png, or one of the built-in patterns "white",
// "black", "grey", "checker", "static", "testcard"), pixels made by code, the colour buffer of a
// render target, and a copy of a render target taken on the device.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Reflection.h"

namespace hadal {

enum class TextureKind { Asset, Pixels, RenderTarget, Copy };

struct TextureData {
  TextureKind kind = TextureKind::Asset;
  // The asset name, or a label made up for textures made at run time ("copy 3 of Cam/RT").
  std::string name;
  int width = 0;  // 0 until an asset has been read
  int height = 0;
  // RGBA, 8 bits a channel, rows from the bottom up (Pixels kind only); a renderer that keeps
  // its own copy on the device may let them go once it holds them.
  std::vector<std::uint8_t> pixels;
  // Bumped whenever `pixels` change, so that the renderer uploads them again.
  int revision = 0;
  // The backend's own object (a GL texture), type-erased so that this header stays free of
  // any library; it is released together with the last handle.
  std::shared_ptr<void> device;
  std::uint64_t serial = 0;  // unique per texture made in this process
};

class Texture {
 public:
  Texture() = default;
  static Texture Asset(std::string name);
  static Texture FromPixels(int width, int height, std::vector<std::uint8_t> rgba,
                            std::string name = "");
  // For renderers: a handle around data they filled in.
  static Texture Wrap(std::shared_ptr<TextureData> data) { return Texture(std::move(data)); }

  explicit operator bool() const { return data_ != nullptr; }
  const std::string& name() const;
  TextureKind kind() const { return data_ ? data_->kind : TextureKind::Asset; }
  int width() const { return data_ ? data_->width : 0; }
  int height() const { return data_ ? data_->height : 0; }
  TextureData* data() const { return data_.get(); }
  std::weak_ptr<TextureData> weak() const { return data_; }

  // Replaces the pixels of a Pixels texture (the map chart is drawn this way).
  void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);

  friend bool operator==(const Texture& a, const Texture& b) { return a.data_ == b.data_; }

 private:
  // What tests and the console count here they read through engine/core/ObjectDiagnostics.h.
  friend class ObjectDiagnostics;

  explicit Texture(std::shared_ptr<TextureData> d) : data_(std::move(d)) {}
  std::shared_ptr<TextureData> data_;
};

// Next serial number for a texture made in this process.
std::uint64_t NextTextureSerial();

// In scene data a texture is an asset name ("checker"), {"renderTexture": "Path/To/Object"}
// for the target of a RenderTexture component, or null. It reads back as its name.
template <>
struct Describe<Texture> : TypeDesc {
  std::string name() const override { return "texture"; }
  Value get(const void* p) const override;
  void set(void* p, const Value& v, FieldContext& ctx) const override;
};

}  // namespace hadal

// The glyphs of one face at one raster size, packed into a one-channel texture with
// stb_truetype: Latin-1 and the few typographic marks texts use (dashes, quotes, ellipsis).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/render/FontFace.h"
#include "engine/render/GlTexture.h"

namespace hadal {

class FontFace;
class RenderHeadStart;

struct GlyphQuad {
  // Relative to the pen on the baseline, y up, in raster pixels.
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float s0 = 0, t0 = 0, s1 = 0, t1 = 0;
};

class GlFontAtlas {
 public:
  GlFontAtlas(const FontFace& face, float rasterSize, const GlContextToken& context);
  ~GlFontAtlas();
  // False for a code point the atlas does not hold.
  bool Glyph(std::uint32_t codepoint, GlyphQuad& out) const;
  GLuint texture() const { return texture_.get(); }
  float rasterSize() const { return size_; }

 private:
  struct Packed;
  float size_;
  int width_ = 0, height_ = 0;
  GlObject texture_;
  std::unique_ptr<Packed> packed_;
};

// Atlases by face and raster size, made on first use. Raster sizes are rounded up to a few
// steps, so that a text growing by a point does not make a new atlas every frame.
class GlFontLibrary {
 public:
  // Faces come from `headStart` when there is one (read while the window opened).
  GlFontLibrary(GlContextToken context, RenderHeadStart* headStart = nullptr)
      : context_(std::move(context)), headStart_(headStart) {}
  ~GlFontLibrary();
  // nullptr when the face's file is missing (reported once through `error`).
  const FontFace* Face(const std::string& name, std::string* error);
  const GlFontAtlas* Atlas(const std::string& face, float pixelSize, std::string* error);
  static float RasterSizeFor(float pixelSize);

 private:
  GlContextToken context_;
  RenderHeadStart* headStart_;
  std::map<std::string, std::unique_ptr<FontFace>> faces_;
  std::map<std::string, bool> missing_;
  std::map<std::pair<std::string, int>, std::unique_ptr<GlFontAtlas>> atlases_;
};

}  // namespace hadal

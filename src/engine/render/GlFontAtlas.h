// The glyphs of one face at one raster size, packed into a one-channel texture with
// stb_truetype: Latin-1 and the few typographic marks texts use (dashes, quotes, ellipsis).
#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

struct GlyphPlaces;

// An atlas's pixels and where each glyph lies in them: the part of an atlas made without GL, so
// any thread may pack one.
struct PackedFont {
  float rasterSize = 0;
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;  // one channel, top row first
  std::shared_ptr<const GlyphPlaces> places;
};
// Throws std::runtime_error when the glyphs do not fit.
PackedFont PackFont(const FontFace& face, float rasterSize);
// Glyph quads of a packed font; false for a code point it does not hold.
bool FindGlyph(const PackedFont& font, std::uint32_t codepoint, GlyphQuad& out);

class GlFontAtlas {
 public:
  GlFontAtlas(PackedFont packed, const GlContextToken& context);
  GlFontAtlas(const FontFace& face, float rasterSize, const GlContextToken& context)
      : GlFontAtlas(PackFont(face, rasterSize), context) {}
  ~GlFontAtlas();
  // False for a code point the atlas does not hold.
  bool Glyph(std::uint32_t codepoint, GlyphQuad& out) const {
    return FindGlyph(packed_, codepoint, out);
  }
  GLuint texture() const { return texture_.get(); }
  float rasterSize() const { return packed_.rasterSize; }
  // Bytes of pixels still held here rather than by the driver: none once it is made.
  std::size_t heldPixelBytes() const { return packed_.pixels.capacity(); }

 private:
  PackedFont packed_;  // its pixels go once they are uploaded
  GlObject texture_;
};

// Atlases by face and raster size, made on first use. Raster sizes are rounded up to a few
// steps, so that a text growing by a point does not make a new atlas every frame.
class GlFontLibrary {
 public:
  // Faces come from `headStart` when there is one (read while the window opened).
  GlFontLibrary(GlContextToken context, RenderHeadStart* headStart = nullptr)
      : context_(std::move(context)), headStart_(headStart) {}
  ~GlFontLibrary();
  // nullptr when the face's file is missing (why, through `error`).
  const FontFace* Face(const std::string& name, std::string* error);
  const GlFontAtlas* Atlas(const std::string& face, float pixelSize, std::string* error);
  // Starts packing the atlas of that face and size on another thread (or packs it now, where
  // there are no threads), unless it is made or
  // being packed already: Atlas then waits for it (if it must) and only uploads it. The first
  // frame of a scene asks for several atlases at once, which pack side by side this way.
  void Prepare(const std::string& face, float pixelSize);
  // Lets go of atlases packed ahead that no text asked for after all (called after a frame).
  void DropUnasked();
  static float RasterSizeFor(float pixelSize);

 private:
  GlContextToken context_;
  RenderHeadStart* headStart_;
  std::map<std::string, std::unique_ptr<FontFace>> faces_;
  std::map<std::string, std::string> missing_;  // faces that cannot be read, and why
  std::map<std::pair<std::string, int>, std::unique_ptr<GlFontAtlas>> atlases_;
  // After the faces they read, so each packing is waited for before its face goes.
  std::map<std::pair<std::string, int>, std::future<PackedFont>> packing_;
};

}  // namespace hadal

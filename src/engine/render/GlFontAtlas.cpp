/*
 * Turns font faces into glyph textures and finds where a character's quad lies in them. Packing
 * needs no GL and may run on another thread; the upload in GlFontAtlas's constructor needs the
 * context. GlFontLibrary joins the two: Prepare starts a packing, and Atlas takes its result or
 * packs on the spot, both under the same key of face name and rounded size. Prepare therefore
 * helps only when it comes before Atlas for that key. DropUnasked lets go of finished packings
 * that nothing collected.
 */
#include "engine/render/GlFontAtlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/InBackground.h"
#include "engine/render/FontFace.h"
#include "engine/render/RenderHeadStart.h"

namespace hadal {

namespace {

constexpr int kLatinFirst = 32, kLatinCount = 224;  // space to ÿ
// Dashes, quotes, bullet, ellipsis, minus; the arrows and triangles the cabin's labels point
// with.
constexpr std::array<int, 19> kMarks{0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                     0x2026, 0x2212, 0x2190, 0x2191, 0x2192, 0x2193, 0x21BA,
                                     0x21BB, 0x25B2, 0x25B6, 0x25BC, 0x25C0};

}  // namespace

// Each array runs parallel to its source: latin[i] is code point 32 + i and marks[i] is kMarks[i].
// FindGlyph relies on this to turn a code point into an index.
struct GlyphPlaces {
  std::array<stbtt_packedchar, kLatinCount> latin{};
  std::array<stbtt_packedchar, kMarks.size()> marks{};
};

PackedFont PackFont(const FontFace& face, float rasterSize) {
  PackedFont out;
  out.rasterSize = rasterSize;
  auto places = std::make_shared<GlyphPlaces>();
  // Of the library's steps, 8 to 24 give 512, 28 to 56 give 1024 and 64 upwards 2048. No larger
  // side is tried: glyphs that do not fit make the function throw below.
  const int side = rasterSize <= 24 ? 512 : rasterSize <= 56 ? 1024 : 2048;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(side) *
                                    static_cast<std::size_t>(side));
  stbtt_pack_context pc;
  if (!stbtt_PackBegin(&pc, pixels.data(), side, side, 0, 1, nullptr))
    throw std::runtime_error("cannot start packing the font atlas");
  // Small sizes read better with horizontal oversampling.
  stbtt_PackSetOversampling(&pc, rasterSize <= 32 ? 2 : 1, 1);
  std::array<int, kMarks.size()> marks = {};
  std::copy(kMarks.begin(), kMarks.end(), marks.begin());
  stbtt_pack_range ranges[2] = {};
  // STBTT_POINT_SIZE negates the size, which tells stb to scale by the em square and not by the
  // height from ascent to descent.
  ranges[0].font_size = STBTT_POINT_SIZE(rasterSize);
  ranges[0].first_unicode_codepoint_in_range = kLatinFirst;
  ranges[0].num_chars = kLatinCount;
  ranges[0].chardata_for_range = places->latin.data();
  ranges[1].font_size = STBTT_POINT_SIZE(rasterSize);
  ranges[1].array_of_unicode_codepoints = marks.data();
  ranges[1].num_chars = static_cast<int>(marks.size());
  ranges[1].chardata_for_range = places->marks.data();
  const int ok = stbtt_PackFontRanges(&pc, face.bytes().data(), 0, ranges, 2);
  stbtt_PackEnd(&pc);
  if (!ok)
    throw std::runtime_error("the font atlas is too small for size " + std::to_string(rasterSize));
  // The packer fills rows from the top: the texture keeps only the rows the glyphs reach (the
  // driver holds its own copy of every row, and most of a square atlas stays empty).
  int used = 1;
  auto reach = [&used](const auto& chars) {
    for (const stbtt_packedchar& c : chars) used = std::max(used, static_cast<int>(c.y1) + 1);
  };
  reach(places->latin);
  reach(places->marks);
  out.width = side;
  out.height = std::min(side, used);
  // Cutting rows off the end leaves the others in place, because the row length stays `side`.
  // FindGlyph passes this shorter height to stb, so the texture coordinates match the cut texture.
  pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  out.pixels = std::move(pixels);
  out.places = std::move(places);
  return out;
}

GlFontAtlas::GlFontAtlas(PackedFont packed, const GlContextToken& context)
    : packed_(std::move(packed)), texture_(MakeTexture(context)) {
  glBindTexture(GL_TEXTURE_2D, texture_.get());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, packed_.width, packed_.height, 0, GL_RED, GL_UNSIGNED_BYTE,
               packed_.pixels.data());
  // The driver keeps its own copy. Swapped out, not assigned `{}`, which would keep the
  // capacity: a megabyte or more for every atlas.
  std::vector<unsigned char>().swap(packed_.pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlFontAtlas::~GlFontAtlas() = default;

bool FindGlyph(const PackedFont& font, std::uint32_t cp, GlyphQuad& out) {
  if (!font.places) return false;
  const GlyphPlaces& places = *font.places;
  const stbtt_packedchar* chars = nullptr;
  int index = -1;
  if (cp >= static_cast<std::uint32_t>(kLatinFirst) &&
      cp < static_cast<std::uint32_t>(kLatinFirst + kLatinCount)) {
    chars = places.latin.data();
    index = static_cast<int>(cp) - kLatinFirst;
  } else {
    for (std::size_t i = 0; i < kMarks.size(); ++i)
      if (static_cast<std::uint32_t>(kMarks[i]) == cp) {
        chars = places.marks.data();
        index = static_cast<int>(i);
      }
  }
  if (!chars) return false;
  float x = 0, y = 0;
  stbtt_aligned_quad q;
  // The pen starts at 0, so the quad comes out relative to it. A glyph from 10 above the baseline
  // to 2 below has q.y0 = -10 and q.y1 = 2; it leaves as y0 = -2 and y1 = 10, with t swapped to
  // match.
  stbtt_GetPackedQuad(chars, font.width, font.height, index, &x, &y, &q, 0);
  // stb's y grows downwards from the baseline; ours grows upwards.
  out = {q.x0, -q.y1, q.x1, -q.y0, q.s0, q.t1, q.s1, q.t0};
  return true;
}

GlFontLibrary::~GlFontLibrary() = default;

float GlFontLibrary::RasterSizeFor(float pixelSize) {
  static constexpr std::array<float, 18> kSteps{8,  10, 12, 14, 16, 18, 20, 24,  28,
                                                32, 40, 48, 56, 64, 80, 96, 112, 128};
  // 13 gives 14 and 24.5 gives 28; a size over 128 gets 128.
  for (float s : kSteps)
    if (pixelSize <= s) return s;
  return kSteps.back();
}

const FontFace* GlFontLibrary::Face(const std::string& name, std::string* error) {
  auto it = faces_.find(name);
  if (it != faces_.end()) return it->second.get();
  // A face that failed once is not tried again: the stored reason answers later requests.
  if (auto gone = missing_.find(name); gone != missing_.end()) {
    if (error) *error = gone->second;
    return nullptr;
  }
  if (std::unique_ptr<FontFace> read = headStart_ ? headStart_->TakeFace(name) : nullptr)
    return faces_.emplace(name, std::move(read)).first->second.get();
  try {
    return faces_.emplace(name, std::make_unique<FontFace>(name)).first->second.get();
  } catch (const std::exception& e) {
    missing_[name] = e.what();
    if (error) *error = e.what();
    return nullptr;
  }
}

const GlFontAtlas* GlFontLibrary::Atlas(const std::string& face, float pixelSize,
                                        std::string* error) {
  const float raster = RasterSizeFor(pixelSize);
  // The steps are whole numbers, so the cast loses nothing and Prepare can turn the key back into
  // the raster size.
  const auto key = std::make_pair(face, static_cast<int>(raster));
  auto it = atlases_.find(key);
  if (it != atlases_.end()) return it->second.get();
  if (auto packing = packing_.find(key); packing != packing_.end()) {
    // The future leaves the map before get(), which waits for the packing and rethrows what it
    // threw. With the entry gone, a later call packs afresh instead of meeting a spent future.
    std::future<PackedFont> packed = std::move(packing->second);
    packing_.erase(packing);
    return atlases_.emplace(key, std::make_unique<GlFontAtlas>(packed.get(), context_))
        .first->second.get();
  }
  const FontFace* f = Face(face, error);
  if (!f) return nullptr;
  return atlases_.emplace(key, std::make_unique<GlFontAtlas>(*f, raster, context_))
      .first->second.get();
}

void GlFontLibrary::Prepare(const std::string& face, float pixelSize) {
  const auto key = std::make_pair(face, static_cast<int>(RasterSizeFor(pixelSize)));
  if (atlases_.count(key) || packing_.count(key)) return;
  const FontFace* f = Face(face, nullptr);
  if (!f) return;  // Atlas reports the missing face
  const float raster = static_cast<float>(key.second);
  // The task holds a bare pointer to the face. It stays valid while the library lives, since
  // faces_ owns each face through a unique_ptr and erases none.
  packing_.emplace(key, InBackground([f, raster] { return PackFont(*f, raster); }));
}

void GlFontLibrary::DropUnasked() {
  // A wait of zero only asks whether the packing is done; one still running stays for a later
  // Atlas or DropUnasked.
  std::erase_if(packing_, [](const auto& p) {
    return p.second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
}

}  // namespace hadal

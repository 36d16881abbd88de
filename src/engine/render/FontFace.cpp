/*
 * Finds a DejaVu font file, maps it into memory and answers metric questions about it through
 * stb_truetype. The constructor does all the work that can fail, so a finished object has a mapped
 * file and a parsed font. Metrics are kept or fetched in the font's own units and multiplied by
 * Scale for the size asked. DecodeUtf8 turns text into the code points that the glyph methods
 * take.
 */
#include "engine/render/FontFace.h"

#include <fcntl.h>
#include <stb_truetype.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <stdexcept>

namespace hadal {

// Defined here so that the header needs no stb_truetype; the destructor is in this file too,
// because deleting data_ needs the full type.
struct FontFaceData {
  stbtt_fontinfo info{};
};

namespace {

// Where Debian and its relatives put the DejaVu faces.
constexpr std::array<const char*, 4> kFontDirs{"/usr/share/fonts/truetype/dejavu",
                                               "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
                                               "/usr/local/share/fonts"};

// Any name other than the two tested gives the plain sans face.
const char* FileName(const std::string& face) {
  if (face == "mono") return "DejaVuSansMono.ttf";
  if (face == "sans-bold") return "DejaVuSans-Bold.ttf";
  return "DejaVuSans.ttf";
}

}  // namespace

std::string FontFace::FindFile(const std::string& face) {
  for (const char* dir : kFontDirs) {
    const std::filesystem::path p = std::filesystem::path(dir) / FileName(face);
    std::error_code ec;
    // The first directory holding the file wins; with the error code, one that cannot be read is
    // passed over without a throw.
    if (std::filesystem::is_regular_file(p, ec)) return p.string();
  }
  return "";
}

FontFace::FontFace(const std::string& face) : data_(std::make_unique<FontFaceData>()) {
  file_ = FindFile(face);
  if (file_.empty()) {
    std::string places;
    for (const char* dir : kFontDirs) places += std::string(places.empty() ? "" : ", ") + dir;
    throw std::runtime_error(std::string("font ") + FileName(face) + " not found in " + places +
                             " (install fonts-dejavu-core)");
  }
  // Mapped rather than read: a DejaVu face is most of a megabyte of scripts the game never
  // writes, and stb_truetype reads the tables in place.
  // Without blocking and only a regular file, as every file the game reads.
  const int fd = open(file_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st {};
  if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    size_ = static_cast<std::size_t>(st.st_size);
    map_ = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
    // MAP_FAILED is not null, and the tests of map_ below and in the destructor rely on null
    // meaning no mapping.
    if (map_ == MAP_FAILED) map_ = nullptr;
  }
  // The mapping outlives the descriptor, so it can be closed at once.
  if (fd >= 0) close(fd);
  if (!map_ || !stbtt_InitFont(&data_->info, bytes().data(),
                               stbtt_GetFontOffsetForIndex(bytes().data(), 0))) {
    // A constructor that throws never reaches its destructor, so the mapping is released by hand.
    if (map_) munmap(map_, size_);
    throw std::runtime_error("cannot read the font " + file_);
  }
  stbtt_GetFontVMetrics(&data_->info, &ascent_, &descent_, &lineGap_);
}

FontFace::~FontFace() {
  // The font info points into these bytes, so they stay mapped for the object's whole life.
  if (map_) munmap(map_, size_);
}

float FontFace::Scale(float size) const {
  return stbtt_ScaleForMappingEmToPixels(&data_->info, size);
}
float FontFace::ascent(float size) const {
  return static_cast<float>(ascent_) * Scale(size);
}
float FontFace::descent(float size) const {
  return static_cast<float>(descent_) * Scale(size);
}
float FontFace::lineHeight(float size) const {
  // The descent is negative, so subtracting it adds its depth: 1900, -500 and a gap of 0 make 2400
  // units.
  return static_cast<float>(ascent_ - descent_ + lineGap_) * Scale(size);
}

float FontFace::Advance(std::uint32_t cp, float size) const {
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&data_->info, static_cast<int>(cp), &advance, &bearing);
  return static_cast<float>(advance) * Scale(size);
}

float FontFace::Kerning(std::uint32_t left, std::uint32_t right, float size) const {
  // The result is an adjustment to add to the left glyph's Advance, negative where the pair moves
  // closer.
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&data_->info, static_cast<int>(left),
                                                          static_cast<int>(right))) *
         Scale(size);
}

bool FontFace::HasGlyph(std::uint32_t cp) const {
  return stbtt_FindGlyphIndex(&data_->info, static_cast<int>(cp)) != 0;
}

std::vector<std::uint32_t> DecodeUtf8(const std::string& text) {
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits tell how many bytes follow; -1 marks a byte that cannot start a
    // sequence.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits: for C3 A9, C3 & 1F is 3, and the loop makes (3 << 6) |
    // 29 hex = E9 hex.
    std::uint32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto n = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((n & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (n & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // A broken sequence skips one byte only, so C3 followed by 'A' gives U+FFFD and then 'A'.
    i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
  }
  return out;
}

}  // namespace hadal

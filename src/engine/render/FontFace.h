// A TrueType face read with stb_truetype: the DejaVu faces the game uses, "sans", "sans-bold"
// and "mono", found where Debian's fonts-dejavu-core puts them. Metrics are in em units scaled to
// a font size (the size of the em, as text sizes are given).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace hadal {

struct FontFaceData;

class FontFace {
 public:
  // Throws std::runtime_error naming the places looked in when the file is missing.
  explicit FontFace(const std::string& face);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // The file of a face ("sans", "sans-bold", "mono"), or "" when it cannot be found.
  static std::string FindFile(const std::string& face);

  float Scale(float size) const;  // em units to size
  float ascent(float size) const;
  float descent(float size) const;  // below the baseline, negative
  float lineHeight(float size) const;
  float Advance(std::uint32_t codepoint, float size) const;
  float Kerning(std::uint32_t left, std::uint32_t right, float size) const;
  bool HasGlyph(std::uint32_t codepoint) const;

  // The font file's bytes, mapped read-only: only the pages the glyphs in use touch are read.
  std::span<const unsigned char> bytes() const {
    return {static_cast<const unsigned char*>(map_), size_};
  }
  const std::string& file() const { return file_; }
  const FontFaceData& data() const { return *data_; }

 private:
  std::string file_;
  void* map_ = nullptr;
  std::size_t size_ = 0;
  std::unique_ptr<FontFaceData> data_;
  int ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

// Code points of UTF-8 text; a broken sequence reads as U+FFFD.
std::vector<std::uint32_t> DecodeUtf8(const std::string& text);

}  // namespace hadal

/*
 * Turns a string into pen positions: LayoutText decodes it, BreakLines splits it into lines, and
 * each line is aligned and walked glyph by glyph. Width serves both breaking and alignment, and
 * the final walk adds the same advances and kerning, so the three must stay in step.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/FontFace.h"

namespace hadal {

namespace {

struct Line {
  std::vector<std::uint32_t> text;
};

// Kerning applies between neighbours only; trailing spaces count towards the width.
float Width(const FontFace& face, const std::vector<std::uint32_t>& cps, float size) {
  float w = 0;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    w += face.Advance(cps[i], size);
    if (i + 1 < cps.size()) w += face.Kerning(cps[i], cps[i + 1], size);
  }
  return w;
}

// Greedy breaking between words; a word wider than the line stands on a line of its own.
std::vector<Line> BreakLines(const FontFace& face, const std::vector<std::uint32_t>& cps,
                             const TextStyle& style, float width) {
  // Starting with one line keeps lines.back() valid and gives empty text one empty line.
  std::vector<Line> lines(1);
  std::vector<std::uint32_t> word;
  auto flushWord = [&] {
    if (word.empty()) return;
    Line& cur = lines.back();
    if (style.wrap && !cur.text.empty()) {
      // Measured as a whole so that the kerning where the word joins the line counts too.
      std::vector<std::uint32_t> trial = cur.text;
      trial.insert(trial.end(), word.begin(), word.end());
      if (Width(face, trial, style.size) > width) {
        while (!cur.text.empty() && cur.text.back() == ' ') cur.text.pop_back();
        // This may move the lines in memory and leave cur dangling, hence the fresh lines.back()
        // below.
        lines.emplace_back();
      }
    }
    lines.back().text.insert(lines.back().text.end(), word.begin(), word.end());
    word.clear();
  };
  for (std::uint32_t cp : cps) {
    if (cp == '\r') continue;
    if (cp == '\n') {
      flushWord();
      lines.emplace_back();
    } else if (cp == ' ') {
      flushWord();
      lines.back().text.push_back(' ');
    } else {
      word.push_back(cp);
    }
  }
  // The last word has no space or newline after it to flush it.
  flushWord();
  return lines;
}

}  // namespace

TextBlock LayoutText(const FontFace& face, const std::string& text, const TextStyle& style,
                     const UiRect& rect) {
  TextBlock block;
  const std::vector<Line> lines = BreakLines(face, DecodeUtf8(text), style, rect.width);
  const float ascent = face.ascent(style.size);
  const float descent = face.descent(style.size);
  const float step = face.lineHeight(style.size) * style.lineSpacing;
  const auto n = static_cast<float>(lines.size());
  // Three lines with step 30, ascent 20 and descent -5 make 2 * 30 + 25 = 85.
  block.height = (n - 1) * step + (ascent - descent);
  float top = rect.y + rect.height;
  if (style.verticalAlignment == "middle") {
    // A block of 60 in a rectangle of 100 starts at 80, leaving 20 above and below.
    top = rect.y + rect.height / 2 + block.height / 2;
  } else if (style.verticalAlignment == "bottom") {
    top = rect.y + block.height;
  }
  float baseline = top - ascent;
  for (const Line& line : lines) {
    const float w = Width(face, line.text, style.size);
    block.lineWidths.push_back(w);
    float x = rect.x;
    if (style.alignment == "center") {
      x = rect.x + (rect.width - w) / 2;
    } else if (style.alignment == "right") {
      x = rect.x + rect.width - w;
    }
    for (std::size_t i = 0; i < line.text.size(); ++i) {
      block.glyphs.push_back({line.text[i], x, baseline});
      x += face.Advance(line.text[i], style.size);
      if (i + 1 < line.text.size()) x += face.Kerning(line.text[i], line.text[i + 1], style.size);
    }
    // y points up, so the next line is lower.
    baseline -= step;
  }
  return block;
}

}  // namespace hadal

/*
 * Draws a laid-out UI canvas as textured quads gathered into one batch. Draw walks the nodes in
 * order, images, sliders and texts add quads in canvas units, and FlushBatch uploads them together
 * and draws them run by run in the order they were added. Glyph quads are kept between frames for
 * as long as nothing they depend on changes; BeginFrame advances the count by which unused ones
 * are dropped.
 */
#include "engine/render/GlUiDrawer.h"

#include <algorithm>

#include "engine/render/FontFace.h"
#include "engine/render/TextLayout.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextElement.h"

namespace hadal {

namespace {

// Frames a text layout is kept after its text was last drawn.
constexpr unsigned kKeepFrames = 120;

glm::vec4 ToVec(Color c) {
  return {c.r, c.g, c.b, c.a};
}

}  // namespace

GlUiDrawer::GlUiDrawer(const std::string& shaderDir, const GlContextToken& context,
                       GlTextureStore& textures, GlFontLibrary& fonts, ILog* log)
    : program_(shaderDir, "sprite.vert", "sprite.frag", context),
      textures_(textures),
      fonts_(fonts),
      log_(log),
      mesh_(MeshData{}, context, true) {
  // The program must be in use before its uniforms are set. Texture unit 0 is the one FlushBatch
  // binds to.
  program_.Use();
  program_.Set("u_texture", 0);
  matrixAt_ = program_.Location("u_matrix");
  alphaOnlyAt_ = program_.Location("u_alphaOnly");
}

// Clearing the vectors keeps their memory, so later batches can fill it without allocating again.
void GlUiDrawer::BeginBatch() {
  batch_.vertices.clear();
  batch_.indices.clear();
  runs_.clear();
}

// The corners go round the quad: the first takes (uv.x, uv.y), the third, opposite it, (uv.z,
// uv.w). A second quad starts at vertex 4 and adds the indices 4, 5, 6, 4, 6, 7.
void GlUiDrawer::AddQuad(const glm::vec3 corners[4], glm::vec4 color, GLuint texture,
                         bool alphaOnly, glm::vec4 uv) {
  // An invisible quad adds nothing, so it does not split a run either.
  if (color.w <= 0) return;
  const auto base = static_cast<std::uint32_t>(batch_.vertices.size());
  const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
  for (int i = 0; i < 4; ++i) {
    MeshVertex v;
    v.position = corners[i];
    v.uv = uvs[i];
    v.color = color;
    batch_.vertices.push_back(v);
  }
  const auto first = static_cast<GLsizei>(batch_.indices.size());
  for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) batch_.indices.push_back(base + k);
  // Only the last run may grow, which keeps the painting order: quads with textures A, A, B, A
  // become three runs of 12, 6 and 6 indices.
  if (!runs_.empty() && runs_.back().texture == texture && runs_.back().alphaOnly == alphaOnly) {
    runs_.back().count += 6;
  } else {
    runs_.push_back({texture, alphaOnly, first, 6});
  }
}

// One matrix serves the whole batch, so a batch can hold quads of one canvas only. It is left
// empty for the next.
void GlUiDrawer::FlushBatch(const glm::mat4& toClip) {
  if (runs_.empty()) return;
  mesh_.Upload(batch_);
  program_.Use();
  glUniformMatrix4fv(matrixAt_, 1, GL_FALSE, &toClip[0][0]);
  glActiveTexture(GL_TEXTURE0);
  for (const Run& r : runs_) {
    glBindTexture(GL_TEXTURE_2D, r.texture);
    glUniform1i(alphaOnlyAt_, r.alphaOnly ? 1 : 0);
    mesh_.DrawRange(r.first, r.count);
  }
  BeginBatch();
}

void GlUiDrawer::AddRect(const UiNode& n, const UiRect& r, glm::vec4 color, GLuint texture,
                         bool alphaOnly, glm::vec4 uv) {
  const Vec2 p[4] = {n.toCanvas.Apply({r.x, r.y}), n.toCanvas.Apply({r.x + r.width, r.y}),
                     n.toCanvas.Apply({r.x + r.width, r.y + r.height}),
                     n.toCanvas.Apply({r.x, r.y + r.height})};
  const glm::vec3 corners[4] = {
      {p[0].x, p[0].y, 0}, {p[1].x, p[1].y, 0}, {p[2].x, p[2].y, 0}, {p[3].x, p[3].y, 0}};
  AddQuad(corners, color, texture, alphaOnly, uv);
}

void GlUiDrawer::AddImage(const UiNode& n, const Image& image, glm::vec4 tint) {
  const Texture& picture = image.picture();
  UiRect r = n.rect;
  if (image.preserveAspect && picture) {
    textures_.Resolve(picture);  // reads an asset's size
    if (picture.width() > 0 && picture.height() > 0 && r.width > 0 && r.height > 0) {
      const float aspect =
          static_cast<float>(picture.width()) / static_cast<float>(picture.height());
      // The picture is fitted inside the rectangle and centred. A square picture in 200 x 100 is
      // drawn 100 wide, moved 50 along x; one of 200 x 100 in a 100 x 100 rectangle is drawn 50
      // high, moved 25 along y.
      if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        r.x += (r.width - w) / 2;
        r.width = w;
      } else {
        const float h = r.width / aspect;
        r.y += (r.height - h) / 2;
        r.height = h;
      }
    }
  }
  glm::vec4 c = ToVec(image.color) * tint;
  c.w *= n.alpha;
  AddRect(n, r, c, textures_.Resolve(picture), false);
}

// The handle is a square centred on the end of the fill, so it sticks out by half its side at
// either extreme. With x 0, width 100, height 20 and a value of 0.25, the fill is 25 wide and the
// handle spans 15 to 35. Only the handle takes the slider's tint.
void GlUiDrawer::AddSlider(const UiNode& n, const Slider& slider) {
  const glm::vec4 tint = ToVec(slider.tint());
  const UiRect& r = n.rect;
  const float t = slider.normalizedValue();
  const UiRect track{r.x, r.y + r.height * 0.3f, r.width, r.height * 0.4f};
  const UiRect fill{r.x, track.y, r.width * t, track.height};
  const float side = r.height;
  const UiRect handle{r.x + r.width * t - side / 2, r.y, side, side};
  auto shade = [&](Color c, glm::vec4 k) {
    glm::vec4 v = ToVec(c) * k;
    v.w *= n.alpha;
    return v;
  };
  AddRect(n, track, shade(slider.backgroundColor, glm::vec4(1)), textures_.white(), false);
  AddRect(n, fill, shade(slider.fillColor, glm::vec4(1)), textures_.white(), false);
  AddRect(n, handle, shade(slider.handleColor, tint), textures_.white(), false);
}

void GlUiDrawer::AddText(const UiNode& n, const TextElement& text, float pixelsPerUnit) {
  std::string error;
  const FontFace* face = fonts_.Face(text.font, &error);
  // The atlas is chosen for the size in pixels, while the layout below stays in canvas units: a
  // font size of 20 at 1.5 pixels per unit asks for 30.
  const GlFontAtlas* atlas =
      face ? fonts_.Atlas(text.font, text.fontSize * pixelsPerUnit, &error) : nullptr;
  if (!atlas) {
    // Only the first failure is logged, whichever font it concerns, as this would otherwise repeat
    // in every frame.
    if (!fontReported_ && log_) log_->Write(LogLevel::Error, "no text drawn: " + error);
    fontReported_ = true;
    return;
  }
  TextStyle style;
  style.size = text.fontSize;
  style.alignment = text.alignment;
  style.verticalAlignment = text.verticalAlignment;
  style.wrap = text.wrap;
  style.lineSpacing = text.lineSpacing;
  glm::vec4 color = ToVec(text.color);
  color.w *= n.alpha;
  for (const auto& [glyph, uv] : QuadsOf(text, *face, *atlas, style, n.rect).glyphs)
    AddRect(n, glyph, color, atlas->texture(), true, uv);
}

const GlUiDrawer::TextQuads& GlUiDrawer::QuadsOf(const TextElement& text, const FontFace& face,
                                                 const GlFontAtlas& atlas, const TextStyle& style,
                                                 const UiRect& rect) {
  TextQuads& q = texts_[&text];
  // Marked before the comparison, so that a text drawn from its kept quads counts as used as well.
  q.usedInFrame = frame_;
  // These are all the inputs of the quads. Anything new that affects the layout must be compared
  // here too, or a changed text would go on showing its old glyphs.
  if (q.face == &face && q.atlas == &atlas && q.text == text.text && q.style == style &&
      q.rect == rect)
    return q;
  q.face = &face;
  q.atlas = &atlas;
  q.text = text.text;
  q.style = style;
  q.rect = rect;
  q.glyphs.clear();
  const TextBlock block = LayoutText(face, text.text, style, rect);
  // Atlas pixels to canvas units: with a raster size of 30 and a font size of 20, a glyph 15
  // pixels wide covers 10 units.
  const float k = text.fontSize / atlas.rasterSize();
  for (const PlacedGlyph& g : block.glyphs) {
    GlyphQuad gq;
    if (g.codepoint == ' ') continue;
    // A character the atlas lacks is shown as a question mark, and left out if that is lacking
    // too.
    if (!atlas.Glyph(g.codepoint, gq) && !atlas.Glyph('?', gq)) continue;
    q.glyphs.push_back(
        {{g.x + gq.x0 * k, g.y + gq.y0 * k, (gq.x1 - gq.x0) * k, (gq.y1 - gq.y0) * k},
         {gq.s0, gq.t0, gq.s1, gq.t1}});
  }
  return q;
}

// A text last drawn in frame 10 is still kept in frame 130 and dropped in frame 131.
void GlUiDrawer::BeginFrame() {
  ++frame_;
  std::erase_if(texts_,
                [this](const auto& e) { return frame_ - e.second.usedInFrame > kKeepFrames; });
}

void GlUiDrawer::Draw(const UiCanvasLayout& layout, const glm::mat4& toClip, float pixelsPerUnit) {
  BeginBatch();
  tints_.clear();
  // The tints are collected in a pass of their own because a selectable's graphic may belong to
  // another node, even one that comes earlier in the layout.
  for (const UiNode& n : layout.nodes)
    if (const Selectable* s = n.object->GetComponent<Selectable>(); s && s->enabled())
      if (const Image* g = s->graphic()) tints_[g] = ToVec(s->tint());
  for (const UiNode& n : layout.nodes) {
    if (n.alpha <= 0) continue;
    // Within a node the image goes first, then the slider, then the text, so the text lies over
    // its own background.
    if (const Image* image = n.object->GetComponent<Image>(); image && image->enabled()) {
      auto it = tints_.find(image);
      AddImage(n, *image, it == tints_.end() ? glm::vec4(1) : it->second);
    }
    if (const Slider* slider = n.object->GetComponent<Slider>(); slider && slider->enabled())
      AddSlider(n, *slider);
    if (const TextElement* text = n.object->GetComponent<TextElement>();
        text && text->enabled() && !text->text.empty())
      AddText(n, *text, pixelsPerUnit);
  }
  FlushBatch(toClip);
}

}  // namespace hadal

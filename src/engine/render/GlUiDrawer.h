// Draws one laid-out canvas: images (colour times picture, tinted by the state of the
// selectable that shows them), sliders (track, fill and handle) and texts, in the layout's
// order, batched into runs that share a texture. The same quads go to the screen (an
// orthographic map of canvas units to pixels) and into the scene (a world-space canvas's
// matrix). Particles are drawn with the same sprite shader.
#pragma once

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/GlFontAtlas.h"
#include "engine/render/GlMesh.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlTextureStore.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/UiLayout.h"

namespace hadal {

class ILog;
class Image;
class Slider;
class TextElement;

class GlUiDrawer {
 public:
  GlUiDrawer(const std::string& shaderDir, const GlContextToken& context, GlTextureStore& textures,
             GlFontLibrary& fonts, ILog* log);

  // Once a frame, before the first Draw: lets go of the text layouts no text used lately.
  void BeginFrame();
  // `toClip` maps canvas units to clip space; `pixelsPerUnit` sizes the text's raster.
  void Draw(const UiCanvasLayout& layout, const glm::mat4& toClip, float pixelsPerUnit);

  // A batch of textured quads in any space, for the particles.
  void BeginBatch();
  void AddQuad(const glm::vec3 corners[4], glm::vec4 color, GLuint texture, bool alphaOnly,
               glm::vec4 uv = {0, 0, 1, 1});
  void FlushBatch(const glm::mat4& toClip);

 private:
  // A text's glyph quads in its element's frame, kept while the text, its style, its
  // rectangle and its atlas stay the same: most texts change seldom, and laying one out
  // again every frame is wasted work.
  struct TextQuads {
    const FontFace* face = nullptr;
    const GlFontAtlas* atlas = nullptr;
    std::string text;
    TextStyle style;
    UiRect rect;
    std::vector<std::pair<UiRect, glm::vec4>> glyphs;  // rectangle, atlas coordinates
    unsigned usedInFrame = 0;
  };
  const TextQuads& QuadsOf(const TextElement& text, const FontFace& face, const GlFontAtlas& atlas,
                           const TextStyle& style, const UiRect& rect);
  struct Run {
    GLuint texture = 0;
    bool alphaOnly = false;
    GLsizei first = 0, count = 0;
  };
  void AddImage(const UiNode& n, const Image& image, glm::vec4 tint);
  void AddSlider(const UiNode& n, const Slider& slider);
  void AddText(const UiNode& n, const TextElement& text, float pixelsPerUnit);
  // A rectangle of a node's own frame, drawn flat on the canvas.
  void AddRect(const UiNode& n, const UiRect& r, glm::vec4 color, GLuint texture, bool alphaOnly,
               glm::vec4 uv = {0, 0, 1, 1});

  GlProgram program_;
  GLint matrixAt_ = -1, alphaOnlyAt_ = -1;  // uniform locations, looked up once
  GlTextureStore& textures_;
  GlFontLibrary& fonts_;
  ILog* log_;
  MeshData batch_;
  std::vector<Run> runs_;
  GlMesh mesh_;
  std::map<const Image*, glm::vec4> tints_;
  // Keyed by the element only to find its entry; an entry is used only when everything it was
  // made from still matches, so an element made at a dead one's address is laid out afresh.
  std::unordered_map<const TextElement*, TextQuads> texts_;
  unsigned frame_ = 0;
  bool fontReported_ = false;
};

}  // namespace hadal

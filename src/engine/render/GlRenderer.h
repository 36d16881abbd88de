// The OpenGL renderer (3.3 core through libepoxy; shaders in the GLES 3.0 subset). Each frame
// it draws the plan every backend shares: cameras with render targets into their targets, then
// the screen cameras, then the screen-space UI. The screen cameras draw straight into the
// window's back buffer when they are at full scale and no image effect changes the picture;
// otherwise they draw together into one view image at the render scale, which a whole-screen
// pass scales up (nearest pixel: a coarse, low-fidelity picture, and the cheapest filter) after the
// swirl, the tape look and the film look are applied at the picture's own size (grain, dither cells
// and scan lines follow its pixels anyway). The UI is drawn after that pass at the screen's own
// size, so text and panels stay sharp at any render scale. The window shows the back buffer at its
// swap; a screenshot draws the frame again and reads it before any swap.
//
// On a software rasterizer nearly all of a frame is spent shading pixels (the rasterizer's
// threads run the fragment programs; the calling thread's draw calls are a few per cent), so
// the renderer never shades one for nothing: no whole-screen copy, no effect pass that changes
// nothing, effects worked out once for each picture pixel rather than for each screen pixel,
// and the lit and unlit programs come in variants that leave out what a camera, a material or
// the lights at hand do not need, each built when first drawn with.
//
// Needs a current GL context for its whole life; the window owns that context.
#pragma once

#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Backends.h"
#include "engine/core/Diagnostics.h"
#include "engine/render/FramePlan.h"
#include "engine/render/GlFontAtlas.h"
#include "engine/render/GlMesh.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlTarget.h"
#include "engine/render/GlTextureStore.h"
#include "engine/render/GlUiDrawer.h"
#include "engine/render/ImageFile.h"

namespace hadal {

class ILog;
class Terrain;
class RenderHeadStart;

class GlRenderer : public IRendererBackend, public IRenderDiagnostics {
 public:
  // `drawableSize` reports the window's drawable size in pixels; `headStart`, when there is one,
  // has been making pictures and faces since before the context opened. Throws
  // std::runtime_error when a shader is missing or does not build.
  GlRenderer(std::string assetDir, ILog* log, std::function<Vec2()> drawableSize,
             RenderHeadStart* headStart = nullptr);
  ~GlRenderer() override;

  void Render(World& world) override;
  // Draws the world as it stands once more, as Render would (counting nothing), and reads the
  // picture back before anything swaps it away: what the window shows after the last frame.
  // Empty before the first frame.
  Image8 Capture(World& world);
  Texture CopyToTexture(RenderTexture& source) override;
  Vec2 screenSize() const override { return drawableSize_(); }
  void SetRenderScale(float scale) override { renderScale_ = ClampRenderScale(scale); }
  float renderScale() const override { return renderScale_; }
  FrameReport lastFrame() const override { return report_; }
  int texturesCopied() const override { return textures_->copiesMade(); }
  int liveCopies() const override { return textures_->liveCopies(); }

  // The back buffer as it is now (rows from the bottom up): the frame just drawn, until the
  // window swaps it.
  Image8 ReadFrame() const;
  // What a render target holds now (rows from the bottom up): the picture its camera drew last.
  Image8 ReadTarget(const RenderTexture& target);
  // The mesh and effect programs built and held now (tests of what a scene keeps).
  int livePrograms() const;
  // Frames a new scene draws before the programs it has not used go.
  static constexpr int kSceneSettleFrames = 60;

 private:
  struct Lights;
  // The uniforms of the mesh programs, looked up once when the program is built.
  struct MeshUniforms {
    GLint model, modelViewProj, normalMatrix, tiling;
    GLint color, emissionColor, glossiness;
    GLint cameraPos, fogColor, fogDensity, ambient, exposure;
    GLint lightPos, lightDir, lightColor, lightCone;
  };
  struct MeshProgram {
    std::unique_ptr<GlProgram> program;
    MeshUniforms u{};
    unsigned pass = 0;  // the pass whose camera values it holds
  };
  struct EffectUniforms {
    GLint size, swirlAngle, swirlCenter, swirlRadius;
    GLint time, noise, scanlines, bleed, roll;
    GLint ditherLevels, grain, vignette;
  };
  // The effects program with just the effects in use (`effects.frag` names the bits).
  struct EffectProgram {
    std::unique_ptr<GlProgram> program;
    EffectUniforms u{};
    unsigned pass = 0;  // the last pass it finished
  };
  enum EffectBits : unsigned {
    kSwirl = 1,
    kTape = 2,
    kBleed = 4,
    kNoise = 8,
    kFilm = 16,
    kDither = 32,
    kAllEffects = 63
  };
  EffectProgram& EffectsFor(unsigned bits);  // built when first used
  static std::string EffectDefines(unsigned bits);
  // The image effects one whole-screen pass applies.
  struct Effects {
    const ScreenSwirl* swirl = nullptr;
    const VhsEffect* vhs = nullptr;
    const FilmLook* film = nullptr;
  };
  struct TerrainMesh {
    std::weak_ptr<const void> life;
    std::size_t signature = 0;
    std::unique_ptr<GlMesh> mesh;
  };

  // Draws the plan into the back buffer; returns it (Render counts it).
  FramePlan Draw(World& world);
  // A camera with a render target, at the target's size.
  void DrawTargetPass(const CameraPass& pass);
  // The screen cameras in order, into the back buffer or through the view image.
  void DrawScreenCameras(const std::vector<const CameraPass*>& passes);
  void DrawScene(const CameraPass& pass, const GlSurface& target, bool clearColor);
  // The opaque meshes near to far, or the see-through ones and the world canvases far to near.
  void DrawMeshes(const CameraPass& pass, const glm::mat4& viewProj, const glm::vec3& eye,
                  bool transparent, float pixelHeight);
  void DrawParticles(const CameraPass& pass, const glm::mat4& viewProj, const glm::mat4& view);
  void DrawWorldCanvas(const CameraPass& pass, const UiCanvasLayout& layout,
                       const glm::mat4& viewProj, const glm::vec3& eye, float pixelHeight);
  // The effects from `source` into `out`, of the same size. `beforeUpscale`: the picture is
  // scaled up next, which applies the tape's colour offset on the screen's pixels.
  void ApplyEffects(const Effects& effects, const GlTarget& source, const GlSurface& out,
                    bool beforeUpscale = false);
  // Scales a picture up to the whole of `out`, each of its pixels a sharp-edged block, with the
  // tape look's colour offset `bleed` (a fraction of the width; 0 for none).
  void Upscale(const GlTarget& source, const GlSurface& out, float bleed);
  GlProgram& UpscaleProgram(bool bleed);  // built when first used
  void DrawScreenUi(const FramePlan& plan);
  // Has the font atlases the frame's texts will ask for packed side by side on other threads
  // while the scene draws; only when the texts or the screen may have changed.
  void PrepareText(World& world, const FramePlan& plan);
  // Canvas units of a world canvas to pixels of a `pixelHeight`-high picture from the camera.
  static float WorldCanvasPixelsPerUnit(const CameraPass& pass, const UiCanvasLayout& layout,
                                        const glm::vec3& eye, float pixelHeight);
  const GlMesh& MeshFor(const MeshRenderer& r);
  void FindLights(const MeshRenderer& r, const glm::mat4& model, Lights& out) const;
  // Up to eight lights for an object on `layer` around `center`, the strongest first.
  void ChooseLights(const glm::vec3& center, float radius, int layer, Lights& out) const;

  std::string assetDir_;
  ILog* log_;
  std::function<Vec2()> drawableSize_;
  std::shared_ptr<const bool> context_ = std::make_shared<const bool>(true);
  std::unique_ptr<GlTextureStore> textures_;
  std::unique_ptr<GlFontLibrary> fonts_;
  // What a mesh program leaves out where it would add nothing.
  struct Features {
    bool fog = true;
    bool specular = true;
    bool mainTexture = true;
    bool emissionMap = true;
    bool exposure = true;
  };
  // The kinds of the lights a lit program takes, in the order it takes them: directional
  // lights, then spots, then point lights.
  struct LightKinds {
    int count = 0;
    int directional = 0;
    int spot = 0;
  };
  // The lit program for each set of lights and features, and the unlit one (which has no
  // lights and no highlights); each built when first needed.
  MeshProgram& Lit(LightKinds lights, Features f);
  MeshProgram& Unlit(Features f);
  MeshProgram& Build(MeshProgram& slot, const char* fragment, const std::string& defines);
  // Lets go the mesh and effect programs no pass has used since the last scene change.
  void ReleaseUnusedPrograms();
  static unsigned FeatureBits(Features f);
  static std::string FeatureDefines(Features f);
  static std::string LitDefines(int lights, int directional, int spot, Features f);
  std::map<unsigned, MeshProgram> lit_, unlit_;
  std::map<unsigned, EffectProgram> effects_;
  std::array<std::unique_ptr<GlProgram>, 2> upscale_;  // without and with the colour offset
  unsigned passSerial_ = 0;
  std::unique_ptr<GlUiDrawer> ui_;
  std::map<std::string, std::unique_ptr<GlMesh>> meshes_;
  std::map<const Terrain*, TerrainMesh> terrains_;
  GlSurface screen_;
  bool drawnOnce_ = false;
  std::size_t preparedTexts_ = 0;  // the enabled texts and screen height PrepareText last saw
  int preparedHeight_ = 0;
  int sceneSwitches_ = -1;             // the world's count of opened scenes at the last frame drawn
  unsigned passAtSwitch_ = 0;          // the last pass drawn before the latest scene change
  int framesSinceSwitch_ = -1;         // counting up to the release after it; -1: none pending
  std::unique_ptr<GlTarget> scratch_;  // a render target's picture before its effects
  std::unique_ptr<GlTarget> view_;     // the screen cameras' picture at the render scale
  std::unique_ptr<GlTarget> finished_;  // that picture with its effects, before it is scaled up
  float renderScale_ = kDefaultRenderScale;
  GlObject emptyVao_;
  FrameReport report_;
  std::vector<Light*> frameLights_;
  float time_ = 0;
};

}  // namespace hadal

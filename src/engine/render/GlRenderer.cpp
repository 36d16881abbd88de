#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/WorldControl.h"
#include "engine/render/CameraMath.h"
#include "engine/render/MeshGenerator.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/render/Terrain.h"
#include "platform/ui/TextElement.h"

namespace hadal {

namespace {

constexpr int kMaxLights = 8;

// The lit program is built for a few light counts only: each variant the driver holds costs
// more than a megabyte and a compile on the frame that first needs it, and a mesh lit by two
// lamps looks the same through the three-light variant with the third light dark. The steps
// follow the cabin: most surfaces see one lamp, a few see three, the panel up to six.
constexpr std::array<int, kMaxLights + 1> kLightSteps{0, 1, 3, 3, 6, 6, 6, 8, 8};

int LightStep(int lights) {
  return kLightSteps[static_cast<std::size_t>(std::clamp(lights, 0, kMaxLights))];
}

// A picture of at most this many pixels (the external camera's, on a cabin screen) is drawn
// for a second at a time: there every lit mesh takes the program for all eight lights with
// every feature on, and every unlit one the unlit program with every feature, so its light
// counts and materials add no programs to the driver's dozens. The fuller program draws the
// same picture: a light it has over the mesh's own is dark, a missing texture reads white,
// a matte material's highlight is zero.
constexpr int kSmallPicturePixels = 320 * 240;

bool IsSmallPicture(const CameraPass& pass) {
  return pass.target && pass.target->width * pass.target->height <= kSmallPicturePixels;
}

glm::vec3 Rgb(Color c) {
  return {c.r, c.g, c.b};
}

// How a material blends, as the GL state wants it.
enum class Blend { Opaque, Transparent, Additive };

Blend BlendOf(const Material* m) {
  if (!m || m->blend == "opaque") return Blend::Opaque;
  return m->blend == "additive" ? Blend::Additive : Blend::Transparent;
}

void SetBlend(Blend b) {
  if (b == Blend::Opaque) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return;
  }
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, b == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
}

std::size_t TerrainSignature(const Terrain& t) {
  const std::vector<float>& s = t.samples();
  // The generation key: landforms regenerated in place keep the same buffer.
  std::size_t h = std::hash<const void*>()(s.data()) ^ (s.size() * 1315423911u) ^
                  (t.heights.empty() ? t.generationKey() : 0);
  for (float v : {t.size.x, t.size.y, t.size.z, t.lowColor.r, t.lowColor.g, t.lowColor.b,
                  t.highColor.r, t.highColor.g, t.highColor.b})
    h = h * 31 + std::hash<float>()(v);
  return h;
}

std::string Define(const char* name, int value) {
  return std::string("#define ") + name + " " + std::to_string(value) + "\n";
}

}  // namespace

struct GlRenderer::Lights {
  int count = 0;
  int directional = 0, spot = 0;  // of `count`: the first are directional, then the spots
  std::array<glm::vec4, kMaxLights> pos{};
  std::array<glm::vec3, kMaxLights> dir{}, color{}, cone{};
};

GlRenderer::GlRenderer(std::string assetDir, ILog* log, std::function<Vec2()> drawableSize,
                       RenderHeadStart* headStart)
    : assetDir_(std::move(assetDir)), log_(log), drawableSize_(std::move(drawableSize)) {
  textures_ = std::make_unique<GlTextureStore>(context_, assetDir_, log_, headStart);
  fonts_ = std::make_unique<GlFontLibrary>(context_, headStart);
  const std::string dir = assetDir_ + "/shaders";
  // Every branch of the mesh shaders is compiled once here, so a shader error shows at start;
  // a linked program costs the driver a megabyte or more, so only the plainest variants are
  // built now and the rest when a frame first draws with them.
  GlProgram::CheckCompiles(dir, "mesh.vert", "lit.frag", context_,
                           LitDefines(kMaxLights, 1, 1, {}));
  GlProgram::CheckCompiles(dir, "mesh.vert", "unlit.frag", context_,
                           FeatureDefines({true, false, true, true, true}));
  Lit({0, 0, 0}, {false, false, false, false, false});
  Unlit({false, false, false, false, false});
  GlProgram::CheckCompiles(dir, "post.vert", "effects.frag", context_, EffectDefines(kAllEffects));
  GlProgram::CheckCompiles(dir, "post.vert", "upscale.frag", context_, Define("BLEED", true));
  ui_ = std::make_unique<GlUiDrawer>(dir, context_, *textures_, *fonts_, log_);
  emptyVao_ = MakeVertexArray(context_);
  // The view mirrors z (see CameraMath.h), so faces that look at the camera wind clockwise.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
}

GlRenderer::~GlRenderer() = default;

GlRenderer::MeshProgram& GlRenderer::Build(MeshProgram& slot, const char* fragment,
                                           const std::string& defines) {
  if (slot.program) return slot;
  slot.program =
      std::make_unique<GlProgram>(assetDir_ + "/shaders", "mesh.vert", fragment, context_, defines);
  GlProgram& p = *slot.program;
  p.Use();
  p.Set("u_mainTex", 0);
  p.Set("u_emissionMap", 1);
  auto at = [&p](const char* name) { return p.Location(name); };
  slot.u = {at("u_model"),    at("u_modelViewProj"), at("u_normalMatrix"), at("u_tiling"),
            at("u_color"),    at("u_emissionColor"), at("u_glossiness"),   at("u_cameraPos"),
            at("u_fogColor"), at("u_fogDensity"),    at("u_ambient"),      at("u_exposure"),
            at("u_lightPos"), at("u_lightDir"),      at("u_lightColor"),   at("u_lightCone")};
  return slot;
}

unsigned GlRenderer::FeatureBits(Features f) {
  return (f.fog ? 1u : 0u) | (f.specular ? 2u : 0u) | (f.mainTexture ? 4u : 0u) |
         (f.emissionMap ? 8u : 0u) | (f.exposure ? 16u : 0u);
}

std::string GlRenderer::FeatureDefines(Features f) {
  return Define("FOG", f.fog) + Define("SPECULAR", f.specular) +
         Define("MAIN_TEXTURE", f.mainTexture) + Define("EMISSION_MAP", f.emissionMap) +
         Define("EXPOSURE", f.exposure);
}

GlRenderer::MeshProgram& GlRenderer::Lit(LightKinds lights, Features f) {
  const int n = LightStep(lights.count);
  const int directional = std::clamp(lights.directional, 0, n);
  const int spot = std::clamp(lights.spot, 0, n - directional);
  const unsigned key = FeatureBits(f) | static_cast<unsigned>(n) << 8 |
                       static_cast<unsigned>(directional) << 12 | static_cast<unsigned>(spot) << 16;
  return Build(lit_[key], "lit.frag", LitDefines(n, directional, spot, f));
}

std::string GlRenderer::LitDefines(int lights, int directional, int spot, Features f) {
  return Define("LIGHT_COUNT", lights) + Define("DIRECTIONAL_LIGHTS", directional) +
         Define("SPOT_LIGHTS", spot) + FeatureDefines(f);
}

GlRenderer::MeshProgram& GlRenderer::Unlit(Features f) {
  f.specular = false;  // nothing to be glossy under
  return Build(unlit_[FeatureBits(f)], "unlit.frag", FeatureDefines(f));
}

std::string GlRenderer::EffectDefines(unsigned bits) {
  auto on = [bits](unsigned bit) { return (bits & bit) != 0; };
  return Define("SWIRL", on(kSwirl)) + Define("TAPE", on(kTape)) + Define("BLEED", on(kBleed)) +
         Define("NOISE", on(kNoise)) + Define("FILM", on(kFilm)) + Define("DITHER", on(kDither));
}

GlRenderer::EffectProgram& GlRenderer::EffectsFor(unsigned bits) {
  EffectProgram& slot = effects_[bits];
  if (slot.program) return slot;
  slot.program = std::make_unique<GlProgram>(assetDir_ + "/shaders", "post.vert", "effects.frag",
                                             context_, EffectDefines(bits));
  GlProgram& p = *slot.program;
  p.Use();
  p.Set("u_image", 0);
  auto at = [&p](const char* name) { return p.Location(name); };
  slot.u = {at("u_size"), at("u_swirlAngle"),   at("u_swirlCenter"), at("u_swirlRadius"),
            at("u_time"), at("u_noise"),        at("u_scanlines"),   at("u_bleed"),
            at("u_roll"), at("u_ditherLevels"), at("u_grain"),       at("u_vignette")};
  return slot;
}

void GlRenderer::Render(World& world) {
  CountFrame(Draw(world), report_);
}

Image8 GlRenderer::Capture(World& world) {
  if (!drawnOnce_) return {};
  Draw(world);
  return ReadFrame();
}

int GlRenderer::livePrograms() const {
  int n = 0;
  for (const auto* programs : {&lit_, &unlit_})
    for (const auto& [key, slot] : *programs) n += slot.program ? 1 : 0;
  for (const auto& [key, slot] : effects_) n += slot.program ? 1 : 0;
  return n;
}

void GlRenderer::ReleaseUnusedPrograms() {
  glUseProgram(0);  // a program in use would only be marked for deletion
  auto unused = [this](const auto& entry) { return entry.second.pass <= passAtSwitch_; };
  std::erase_if(lit_, unused);
  std::erase_if(unlit_, unused);
  std::erase_if(effects_, unused);
#if defined(__GLIBC__)
  // The driver's memory for them, and whatever the last scene's objects held, lies freed in
  // small pieces across the heap: hand the whole free pages back to the system.
  malloc_trim(0);
#endif
}

FramePlan GlRenderer::Draw(World& world) {
  // Each scene keeps the programs its frames draw with. When a new one opens, those the scene
  // before built (tens of megabytes in the driver) wait a second: whatever the new scene has not
  // drawn with by then goes, and it builds anything more when a frame first needs it.
  if (const int switches = WorldControl(world).sceneSwitches(); switches != sceneSwitches_) {
    if (drawnOnce_) {
      passAtSwitch_ = passSerial_;
      framesSinceSwitch_ = 0;
    }
    sceneSwitches_ = switches;
  }
  if (framesSinceSwitch_ >= 0 && ++framesSinceSwitch_ > kSceneSettleFrames) {
    ReleaseUnusedPrograms();
    framesSinceSwitch_ = -1;
  }
  const Vec2 size = drawableSize_();
  screen_ = {0, std::max(1, static_cast<int>(size.x)), std::max(1, static_cast<int>(size.y))};
  FramePlan plan =
      PlanFrame(world, {static_cast<float>(screen_.width), static_cast<float>(screen_.height)});
  frameLights_ = plan.lights;
  time_ = world.time().unscaledTime();
  PrepareText(world, plan);
  ui_->BeginFrame();
  std::vector<const CameraPass*> onScreen;
  for (const CameraPass& pass : plan.passes) {
    if (pass.target) {
      DrawTargetPass(pass);
    } else {
      onScreen.push_back(&pass);
    }
  }
  DrawScreenCameras(onScreen);
  DrawScreenUi(plan);
  fonts_->DropUnasked();
  drawnOnce_ = true;
  return plan;
}

void GlRenderer::DrawTargetPass(const CameraPass& pass) {
  const GlSurface out = textures_->TargetOf(*pass.target).surface();
  if (!pass.hasEffects()) {
    DrawScene(pass, out, true);
    return;
  }
  if (!scratch_) {
    scratch_ = std::make_unique<GlTarget>(context_, out.width, out.height);
  } else {
    scratch_->Resize(out.width, out.height);
  }
  DrawScene(pass, scratch_->surface(), true);
  ApplyEffects({pass.swirl, pass.vhs, pass.film}, *scratch_, out);
}

void GlRenderer::DrawScreenCameras(const std::vector<const CameraPass*>& passes) {
  if (passes.empty()) {  // no camera draws to the screen: a black frame under the UI
    screen_.Bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  const int width =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(screen_.width) * renderScale_)));
  const int height =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(screen_.height) * renderScale_)));
  // The cameras share one picture; where several carry the same kind of effect, the one drawn
  // last (the topmost) sets it for the whole picture.
  Effects effects;
  for (const CameraPass* p : passes) {
    if (p->swirl) effects.swirl = p->swirl;
    if (p->vhs) effects.vhs = p->vhs;
    if (p->film) effects.film = p->film;
  }
  const bool anyEffect = effects.swirl || effects.vhs || effects.film;
  bool first = true;
  if (!anyEffect && width == screen_.width && height == screen_.height) {
    for (const CameraPass* p : passes) {
      DrawScene(*p, screen_, first);
      first = false;
    }
    return;
  }
  if (!view_) {
    view_ = std::make_unique<GlTarget>(context_, width, height);
  } else {
    view_->Resize(width, height);
  }
  for (const CameraPass* p : passes) {
    DrawScene(*p, view_->surface(), first);
    first = false;
  }
  const bool scaled = width != screen_.width || height != screen_.height;
  if (!scaled) {
    ApplyEffects(effects, *view_, screen_);
    return;
  }
  if (!anyEffect) {
    Upscale(*view_, screen_, 0);
    return;
  }
  // The effects once for each picture pixel, then a plain copy of each into its block: a
  // quarter of the shading at half scale, and the same picture, since grain, dither cells and
  // scan lines follow the picture's pixels. The tape's colour offset, less than a picture
  // pixel, is left to the copy.
  if (!finished_) {
    finished_ = std::make_unique<GlTarget>(context_, width, height, GlTarget::Depth::Without);
  } else {
    finished_->Resize(width, height);
  }
  ApplyEffects(effects, *view_, finished_->surface(), true);
  Upscale(*finished_, screen_, effects.vhs ? effects.vhs->bleed : 0);
}

void GlRenderer::DrawScene(const CameraPass& pass, const GlSurface& target, bool clearColor) {
  ++passSerial_;
  target.Bind();
  const Camera& cam = *pass.camera;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1);
  glClear(clearColor ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
  const float aspect = static_cast<float>(target.width) / static_cast<float>(target.height);
  const glm::mat4 view = ViewMatrix(cam.transform());
  const glm::mat4 viewProj = ProjectionMatrix(cam, aspect) * view;
  const glm::vec3 eye = ToGlm(cam.transform().position());
  const float pixelHeight = static_cast<float>(target.height);
  DrawMeshes(pass, viewProj, eye, false, pixelHeight);
  DrawMeshes(pass, viewProj, eye, true, pixelHeight);
  DrawParticles(pass, viewProj, view);
  SetBlend(Blend::Opaque);
}

void GlRenderer::ChooseLights(const glm::vec3& center, float radius, int layer, Lights& out) const {
  struct Scored {
    const Light* light;
    float score;
  };
  std::vector<Scored> scored;
  for (const Light* l : frameLights_) {
    if (!l->Lights(layer)) continue;
    if (l->lightType == LightType::Directional) {
      scored.push_back({l, 1e9f + l->intensity});
      continue;
    }
    const float d = glm::distance(ToGlm(l->transform().position()), center) - radius;
    if (l->range <= 0 || d >= l->range) continue;
    scored.push_back({l, l->intensity * (1 - std::max(d, 0.0f) / l->range)});
  }
  std::stable_sort(scored.begin(), scored.end(),
                   [](const Scored& a, const Scored& b) { return a.score > b.score; });
  out.count = static_cast<int>(std::min<std::size_t>(scored.size(), kMaxLights));
  // The strongest eight, then in the order the lit program takes their kinds: directional,
  // spot, point.
  auto rank = [](LightType t) {
    return t == LightType::Directional ? 0 : t == LightType::Spot ? 1 : 2;
  };
  std::stable_sort(scored.begin(), scored.begin() + out.count,
                   [&rank](const Scored& a, const Scored& b) {
                     return rank(a.light->lightType) < rank(b.light->lightType);
                   });
  out.directional = out.spot = 0;
  constexpr float kDeg = 3.14159265f / 180.0f;
  for (int i = 0; i < out.count; ++i) {
    const Light& l = *scored[static_cast<std::size_t>(i)].light;
    if (l.lightType == LightType::Directional) ++out.directional;
    if (l.lightType == LightType::Spot) ++out.spot;
    out.pos[i] = glm::vec4(ToGlm(l.transform().position()), 1);
    out.dir[i] = ToGlm(l.transform().forward());
    out.color[i] = Rgb(l.color) * l.intensity;
    out.cone[i] = {l.range, std::cos(l.spotAngle * 0.5f * kDeg),
                   std::cos(l.spotAngle * 0.4f * kDeg)};
  }
}

void GlRenderer::FindLights(const MeshRenderer& r, const glm::mat4& model, Lights& out) const {
  const Vec3 s = r.transform().lossyScale();
  float radius = 0.87f * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  glm::vec3 center = glm::vec3(model[3]);
  if (const Terrain* t = r.object().GetComponent<Terrain>(); t && r.mesh == "terrain") {
    center = glm::vec3(model * glm::vec4(t->size.x / 2, 0, t->size.z / 2, 1));
    radius = std::max(t->size.x, t->size.z);
  }
  ChooseLights(center, radius, r.object().layer(), out);
}

const GlMesh& GlRenderer::MeshFor(const MeshRenderer& r) {
  if (r.mesh == "terrain") {
    if (const Terrain* t = r.object().GetComponent<Terrain>()) {
      std::erase_if(terrains_, [](const auto& e) { return e.second.life.expired(); });
      TerrainMesh& entry = terrains_[t];
      const std::size_t sig = TerrainSignature(*t);
      if (!entry.mesh || entry.signature != sig) {
        entry.mesh = std::make_unique<GlMesh>(MeshGenerator::ForTerrain(*t), context_);
        entry.signature = sig;
        entry.life = t->lifeToken();
      }
      return *entry.mesh;
    }
  }
  auto& mesh = meshes_[r.mesh];
  if (!mesh) mesh = std::make_unique<GlMesh>(MeshGenerator::ForName(r.mesh, nullptr), context_);
  return *mesh;
}

void GlRenderer::DrawMeshes(const CameraPass& pass, const glm::mat4& viewProj, const glm::vec3& eye,
                            bool transparent, float pixelHeight) {
  // A world canvas writes no depth, so it goes among the see-through surfaces: a pane of glass
  // behind a readout's figures, drawn after them, would wash them out.
  struct Item {
    float key;
    const MeshRenderer* mesh;
    const UiCanvasLayout* canvas;
  };
  std::vector<Item> order;
  for (const MeshRenderer* r : pass.meshes) {
    const Blend b = BlendOf(r->sharedMaterial());
    if ((b != Blend::Opaque) != transparent) continue;
    const float d = glm::distance(ToGlm(r->transform().position()), eye);
    order.push_back({transparent ? -d : d, r, nullptr});  // see-through surfaces far to near
  }
  if (transparent)
    for (const UiCanvasLayout* layout : pass.worldCanvases)
      order.push_back(
          {-glm::distance(ToGlm(layout->canvas->transform().position()), eye), nullptr, layout});
  std::stable_sort(order.begin(), order.end(),
                   [](const Item& a, const Item& b) { return a.key < b.key; });
  const Camera& cam = *pass.camera;
  const bool fog = cam.fogDensity != 0;
  const bool fullPrograms = IsSmallPicture(pass);
  for (const Item& item : order) {
    if (item.canvas) {
      glDisable(GL_CULL_FACE);
      DrawWorldCanvas(pass, *item.canvas, viewProj, eye, pixelHeight);
      continue;
    }
    const MeshRenderer* r = item.mesh;
    const Material* m = r->sharedMaterial();
    const glm::mat4 model = WorldMatrix(r->transform());
    const bool lit = !m || m->shader == "lit";
    const float glossiness = m ? Clamp01(m->GetFloat("_Glossiness", 0.2f)) : 0.2f;
    Lights lights;
    if (lit) FindLights(*r, model, lights);
    const Texture mainTexture = m ? m->GetTexture("_MainTex") : Texture();
    const bool glowMap = m && m->HasTexture("_EmissionMap");
    const Features features = fullPrograms
                                  ? Features{fog, true, true, true, cam.exposure > 0}
                                  : Features{fog, glossiness > 0, static_cast<bool>(mainTexture),
                                             glowMap, cam.exposure > 0};
    const int lightSlots = fullPrograms ? kMaxLights : LightStep(lights.count);
    MeshProgram& mp =
        lit ? Lit({lightSlots, lights.directional, lights.spot}, features) : Unlit(features);
    const MeshUniforms& u = mp.u;
    mp.program->Use();
    if (mp.pass != passSerial_) {  // the camera's values, once a pass for each program
      mp.pass = passSerial_;
      glUniform3fv(u.cameraPos, 1, &eye[0]);
      const glm::vec3 fogColor = Rgb(cam.fogColor);
      glUniform3fv(u.fogColor, 1, &fogColor[0]);
      glUniform1f(u.fogDensity, cam.fogDensity);
      glUniform1f(u.exposure, cam.exposure);
      const glm::vec3 ambient = Rgb(cam.ambientColor);
      glUniform3fv(u.ambient, 1, &ambient[0]);
    }
    glUniformMatrix4fv(u.model, 1, GL_FALSE, &model[0][0]);
    const glm::mat4 mvp = ModelViewProjection(viewProj, model);
    glUniformMatrix4fv(u.modelViewProj, 1, GL_FALSE, &mvp[0][0]);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
    const glm::vec4 color = m ? ToGlm(m->color()) : glm::vec4(0.6f, 0.6f, 0.6f, 1);
    glUniform4fv(u.color, 1, &color[0]);
    glUniform1f(u.glossiness, glossiness);
    const float tiling = m ? m->GetFloat("_Tiling", 1) : 1.0f;
    glUniform2f(u.tiling, tiling, m ? m->GetFloat("_TilingV", tiling) : tiling);
    const glm::vec3 emission =
        Rgb(m ? m->GetColor("_EmissionColor", glowMap ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1})
              : Color{0, 0, 0, 1});
    glUniform3fv(u.emissionColor, 1, &emission[0]);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_->Resolve(mainTexture));
    if (features.emissionMap) {
      // A program that reads a glow map the material lacks reads white: the glow stays its
      // colour alone.
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, glowMap ? textures_->Resolve(m->GetTexture("_EmissionMap"))
                                           : textures_->white());
      glActiveTexture(GL_TEXTURE0);
    }
    // The variant's lights past the mesh's own go in as dark points (the arrays are zero
    // there), so none of them keeps a colour from the program's last mesh.
    if (lit && lightSlots > 0) {
      glUniform4fv(u.lightPos, lightSlots, &lights.pos[0][0]);
      glUniform3fv(u.lightDir, lightSlots, &lights.dir[0][0]);
      glUniform3fv(u.lightColor, lightSlots, &lights.color[0][0]);
      glUniform3fv(u.lightCone, lightSlots, &lights.cone[0][0]);
    }
    if (m && m->doubleSided) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
    }
    SetBlend(BlendOf(m));
    MeshFor(*r).Draw();
  }
  glDisable(GL_CULL_FACE);
}

void GlRenderer::DrawParticles(const CameraPass& pass, const glm::mat4& viewProj,
                               const glm::mat4& view) {
  // The camera's right and up in the world: the rows of the view's rotation.
  const glm::vec3 right{view[0][0], view[1][0], view[2][0]};
  const glm::vec3 up{view[0][1], view[1][1], view[2][1]};
  for (const ParticleEmitter* e : pass.emitters) {
    SetBlend(e->blend == "additive" ? Blend::Additive : Blend::Transparent);
    const GLuint tex = e->texture ? textures_->Resolve(e->texture) : textures_->dot();
    ui_->BeginBatch();
    for (const Particle& p : e->particles()) {
      const float half = e->SizeAt(p) / 2;
      const glm::vec3 c = ToGlm(p.position);
      const glm::vec3 corners[4] = {c - right * half - up * half, c + right * half - up * half,
                                    c + right * half + up * half, c - right * half + up * half};
      ui_->AddQuad(corners, ToGlm(e->ColorAt(p)), tex, false);
    }
    ui_->FlushBatch(viewProj);
  }
}

void GlRenderer::DrawWorldCanvas(const CameraPass& pass, const UiCanvasLayout& layout,
                                 const glm::mat4& viewProj, const glm::vec3& eye,
                                 float pixelHeight) {
  SetBlend(Blend::Transparent);
  ui_->Draw(layout, ModelViewProjection(viewProj, WorldMatrix(layout.canvas->transform())),
            WorldCanvasPixelsPerUnit(pass, layout, eye, pixelHeight));
}

float GlRenderer::WorldCanvasPixelsPerUnit(const CameraPass& pass, const UiCanvasLayout& layout,
                                           const glm::vec3& eye, float pixelHeight) {
  const float tanHalf =
      std::tan(Clamp(pass.camera->fieldOfView, 1.0f, 179.0f) * 0.5f * 3.14159265f / 180.0f);
  const Transform& t = layout.canvas->transform();
  const float d = std::max(0.05f, glm::distance(glm::vec3(WorldMatrix(t)[3]), eye));
  const float unitsToWorld = std::fabs(t.lossyScale().y);
  return unitsToWorld * pixelHeight / (2 * d * tanHalf);
}

void GlRenderer::PrepareText(World& world, const FramePlan& plan) {
  const std::size_t texts = world.Enabled<TextElement>().size();
  if (texts == preparedTexts_ && screen_.height == preparedHeight_) return;
  preparedTexts_ = texts;
  preparedHeight_ = screen_.height;
  auto prepare = [this](const UiCanvasLayout& layout, float pixelsPerUnit) {
    for (const UiNode& n : layout.nodes)
      if (const TextElement* text = n.object->GetComponent<TextElement>();
          text && text->enabled() && !text->text.empty() && n.alpha > 0)
        fonts_->Prepare(text->font, text->fontSize * pixelsPerUnit);
  };
  for (const UiCanvasLayout& layout : plan.ui)
    if (!layout.canvas->isWorldSpace()) prepare(layout, layout.scale);
  // The pictures world canvases are drawn into: a render target's, or the screen cameras' view
  // at the render scale (see DrawScreenCameras).
  const float viewHeight =
      std::max(1.0f, std::round(static_cast<float>(screen_.height) * renderScale_));
  for (const CameraPass& pass : plan.passes) {
    const float height =
        pass.target ? static_cast<float>(textures_->TargetOf(*pass.target).height()) : viewHeight;
    const glm::vec3 eye = ToGlm(pass.camera->transform().position());
    for (const UiCanvasLayout* layout : pass.worldCanvases)
      prepare(*layout, WorldCanvasPixelsPerUnit(pass, *layout, eye, height));
  }
}

void GlRenderer::ApplyEffects(const Effects& effects, const GlTarget& source, const GlSurface& out,
                              bool beforeUpscale) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  out.Bind();
  const ScreenSwirl* swirl = effects.swirl;
  const VhsEffect* vhs = effects.vhs;
  const FilmLook* film = effects.film;
  // Before the scaling up the tape's colour offset is left to the copy (see Upscale).
  const bool bleed = vhs && vhs->bleed != 0 && !beforeUpscale;
  // Dithering takes two levels or more (one would divide by nothing).
  const int levels = film ? std::clamp(film->ditherLevels, 0, 256) : 0;
  const unsigned bits = (swirl ? kSwirl : 0u) | (vhs ? kTape : 0u) | (bleed ? kBleed : 0u) |
                        (vhs && vhs->noise != 0 ? kNoise : 0u) | (film ? kFilm : 0u) |
                        (levels > 1 ? kDither : 0u);
  EffectProgram& program = EffectsFor(bits);
  program.program->Use();
  program.pass = passSerial_;
  const EffectUniforms& u = program.u;
  glUniform2f(u.size, static_cast<float>(source.width()), static_cast<float>(source.height()));
  glUniform1f(u.time, time_);
  if (swirl) {
    glUniform1f(u.swirlAngle, swirl->angle * 3.14159265f / 180.0f);
    glUniform2f(u.swirlCenter, swirl->center.x, swirl->center.y);
    glUniform1f(u.swirlRadius, std::max(swirl->radius, 1e-4f));
  }
  if (vhs) {
    glUniform1f(u.noise, vhs->noise);
    glUniform1f(u.scanlines, Clamp01(vhs->scanlines));
    glUniform1f(u.bleed, vhs->bleed);
    glUniform1f(u.roll, vhs->roll);
  }
  if (film) {
    glUniform1f(u.ditherLevels, static_cast<float>(levels));
    glUniform1f(u.grain, Clamp01(film->grain));
    glUniform1f(u.vignette, Clamp01(film->vignette));
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, source.colorTexture());
  // The picture and the output are the same size. On the screen (or a render target) the tape
  // look's offsets of part of a pixel blend two neighbours; before the scaling up, each reads
  // whole picture pixels, which the upscaled picture shows as sharp blocks.
  const GLint filter = beforeUpscale ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glBindVertexArray(emptyVao_.get());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glEnable(GL_DEPTH_TEST);
}

GlProgram& GlRenderer::UpscaleProgram(bool bleed) {
  std::unique_ptr<GlProgram>& p = upscale_[bleed ? 1 : 0];
  if (!p) {
    p = std::make_unique<GlProgram>(assetDir_ + "/shaders", "post.vert", "upscale.frag", context_,
                                    Define("BLEED", bleed));
    p->Use();
    p->Set("u_image", 0);
  }
  return *p;
}

void GlRenderer::Upscale(const GlTarget& source, const GlSurface& out, float bleed) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  out.Bind();
  GlProgram& p = UpscaleProgram(bleed != 0);
  p.Use();
  if (bleed != 0) p.Set("u_bleed", bleed);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, source.colorTexture());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindVertexArray(emptyVao_.get());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glEnable(GL_DEPTH_TEST);
}

void GlRenderer::DrawScreenUi(const FramePlan& plan) {
  screen_.Bind();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  SetBlend(Blend::Transparent);
  const glm::mat4 pixels =
      glm::ortho(0.0f, static_cast<float>(screen_.width), 0.0f, static_cast<float>(screen_.height));
  for (const UiCanvasLayout& layout : plan.ui) {
    if (layout.canvas->isWorldSpace()) continue;
    ui_->Draw(layout, pixels * glm::scale(glm::mat4(1), glm::vec3(layout.scale, layout.scale, 1)),
              layout.scale);
  }
  SetBlend(Blend::Opaque);
  glEnable(GL_DEPTH_TEST);
}

Image8 GlRenderer::ReadFrame() const {
  Image8 img;
  if (!drawnOnce_) return img;
  img.width = screen_.width;
  img.height = screen_.height;
  img.rgba.resize(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  return img;
}

Image8 GlRenderer::ReadTarget(const RenderTexture& target) {
  const GlTarget& t = textures_->TargetOf(target);
  Image8 img;
  img.width = t.width();
  img.height = t.height();
  img.rgba.resize(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t.framebuffer());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  return img;
}

Texture GlRenderer::CopyToTexture(RenderTexture& source) {
  return textures_->Copy(source);
}

}  // namespace hadal

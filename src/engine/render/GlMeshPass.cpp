#include "engine/render/GlMeshPass.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/CameraMath.h"
#include "engine/render/GlTextureStore.h"
#include "engine/render/GlUiDrawer.h"
#include "engine/render/GlUiPass.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshLights.h"
#include "platform/render/Terrain.h"

namespace hadal {

namespace {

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

}  // namespace

GlMeshPass::GlMeshPass(const std::string& shaderDir, const GlContextToken& context,
                       GlTextureStore& textures, GlUiDrawer& ui)
    : context_(context), textures_(textures), ui_(ui), programs_(shaderDir, context) {}

void GlMeshPass::BeginFrame(const std::vector<Light*>& lights) {
  lights_ = lights;
  materials_.clear();
}

void GlMeshPass::EndFrame() {
  materials_.clear();
}

const MaterialParams& GlMeshPass::ParamsOf(const Material* m) {
  auto it = materials_.find(m);
  if (it == materials_.end()) it = materials_.emplace(m, MaterialParams::Of(m)).first;
  return it->second;
}

void GlMeshPass::Draw(const CameraPass& pass, const GlSurface& target, bool clearColor) {
  ++serial_;
  target.Bind();
  const Camera& cam = *pass.camera;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1);
  glClear(clearColor ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
  const float aspect = static_cast<float>(target.width) / static_cast<float>(target.height);
  const glm::mat4 view = ViewMatrix(cam.transform());
  const View v{&pass, ProjectionMatrix(cam, aspect) * view, ToGlm(cam.transform().position()),
               static_cast<float>(target.height), IsSmallPicture(pass)};
  DrawItems(v, false);
  DrawItems(v, true);
  DrawParticles(pass, v.viewProj, view);
  SetBlend(Blend::Opaque);
}

std::vector<GlMeshPass::Item> GlMeshPass::DrawOrder(const View& v, bool transparent) {
  // A world canvas writes no depth, so it goes among the see-through surfaces: a pane of glass
  // behind a readout's figures, drawn after them, would wash them out.
  std::vector<Item> order;
  for (const MeshRenderer* r : v.pass->meshes) {
    if ((ParamsOf(r->sharedMaterial()).blend != Blend::Opaque) != transparent) continue;
    const float d = glm::distance(ToGlm(r->transform().position()), v.eye);
    order.push_back({transparent ? -d : d, r, nullptr});  // see-through surfaces far to near
  }
  if (transparent)
    for (const UiCanvasLayout* layout : v.pass->worldCanvases)
      order.push_back(
          {-glm::distance(ToGlm(layout->canvas->transform().position()), v.eye), nullptr, layout});
  std::stable_sort(order.begin(), order.end(),
                   [](const Item& a, const Item& b) { return a.key < b.key; });
  return order;
}

void GlMeshPass::DrawItems(const View& v, bool transparent) {
  for (const Item& item : DrawOrder(v, transparent)) {
    if (item.canvas) {
      glDisable(GL_CULL_FACE);
      DrawWorldCanvas(v, *item.canvas);
    } else {
      DrawMesh(v, *item.mesh);
    }
  }
  glDisable(GL_CULL_FACE);
}

GlMeshPrograms::Program& GlMeshPass::ProgramFor(const View& v, const MaterialParams& m,
                                                const MeshLights& lights) {
  const Camera& cam = *v.pass->camera;
  const bool fog = cam.fogDensity != 0;
  const GlMeshPrograms::Features features =
      v.fullPrograms
          ? GlMeshPrograms::Features{fog, true, true, true, cam.exposure > 0}
          : GlMeshPrograms::Features{fog, m.glossiness > 0, static_cast<bool>(m.mainTexture),
                                     m.hasEmissionMap, cam.exposure > 0};
  if (!m.lit) return programs_.Unlit(features);
  const int slots =
      v.fullPrograms ? GlMeshPrograms::kMaxLights : GlMeshPrograms::LightStep(lights.count);
  return programs_.Lit({slots, lights.directional, lights.spot}, features);
}

void GlMeshPass::DrawMesh(const View& v, const MeshRenderer& r) {
  const MaterialParams& m = ParamsOf(r.sharedMaterial());
  const glm::mat4 model = WorldMatrix(r.transform());
  MeshLights lights;
  if (m.lit) FindLights(lights_, r, model, lights);
  GlMeshPrograms::Program& p = ProgramFor(v, m, lights);
  p.program->Use();
  SetCameraUniforms(p, v, serial_);
  SetObjectUniforms(p.u, v, model);
  // The full programs read a glow map whatever the material; see BindMaterial.
  BindMaterial(p.u, m, v.fullPrograms || m.hasEmissionMap);
  if (m.lit) {
    const int slots =
        v.fullPrograms ? GlMeshPrograms::kMaxLights : GlMeshPrograms::LightStep(lights.count);
    SetLightUniforms(p.u, lights, slots);
  }
  if (m.doubleSided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
  }
  SetBlend(m.blend);
  MeshFor(r).Draw();
}

void GlMeshPass::SetCameraUniforms(GlMeshPrograms::Program& p, const View& v, unsigned serial) {
  if (p.pass == serial) return;  // the camera's values, once a pass for each program
  p.pass = serial;
  const Camera& cam = *v.pass->camera;
  const GlMeshPrograms::Uniforms& u = p.u;
  glUniform3fv(u.cameraPos, 1, &v.eye[0]);
  const glm::vec3 fogColor = Rgb(cam.fogColor);
  glUniform3fv(u.fogColor, 1, &fogColor[0]);
  glUniform1f(u.fogDensity, cam.fogDensity);
  glUniform1f(u.exposure, cam.exposure);
  const glm::vec3 ambient = Rgb(cam.ambientColor);
  glUniform3fv(u.ambient, 1, &ambient[0]);
}

void GlMeshPass::SetObjectUniforms(const GlMeshPrograms::Uniforms& u, const View& v,
                                   const glm::mat4& model) {
  glUniformMatrix4fv(u.model, 1, GL_FALSE, &model[0][0]);
  const glm::mat4 mvp = ModelViewProjection(v.viewProj, model);
  glUniformMatrix4fv(u.modelViewProj, 1, GL_FALSE, &mvp[0][0]);
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
}

void GlMeshPass::BindMaterial(const GlMeshPrograms::Uniforms& u, const MaterialParams& m,
                              bool emissionMap) {
  glUniform4fv(u.color, 1, &m.color[0]);
  glUniform1f(u.glossiness, m.glossiness);
  glUniform2f(u.tiling, m.tiling.x, m.tiling.y);
  glUniform3fv(u.emissionColor, 1, &m.emission[0]);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textures_.Resolve(m.mainTexture));
  if (emissionMap) {
    // A program that reads a glow map the material lacks reads white: the glow stays its
    // colour alone.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D,
                  m.hasEmissionMap ? textures_.Resolve(m.emissionMap) : textures_.white());
    glActiveTexture(GL_TEXTURE0);
  }
}

void GlMeshPass::SetLightUniforms(const GlMeshPrograms::Uniforms& u, const MeshLights& lights,
                                  int slots) {
  // The variant's lights past the mesh's own go in as dark points (the arrays are zero
  // there), so none of them keeps a colour from the program's last mesh.
  if (slots <= 0) return;
  glUniform4fv(u.lightPos, slots, &lights.pos[0][0]);
  glUniform3fv(u.lightDir, slots, &lights.dir[0][0]);
  glUniform3fv(u.lightColor, slots, &lights.color[0][0]);
  glUniform3fv(u.lightCone, slots, &lights.cone[0][0]);
}

const GlMesh& GlMeshPass::MeshFor(const MeshRenderer& r) {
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

void GlMeshPass::DrawParticles(const CameraPass& pass, const glm::mat4& viewProj,
                               const glm::mat4& view) {
  // The camera's right and up in the world: the rows of the view's rotation.
  const glm::vec3 right{view[0][0], view[1][0], view[2][0]};
  const glm::vec3 up{view[0][1], view[1][1], view[2][1]};
  for (const ParticleEmitter* e : pass.emitters) {
    SetBlend(e->blend == "additive" ? Blend::Additive : Blend::Transparent);
    const GLuint tex = e->texture ? textures_.Resolve(e->texture) : textures_.dot();
    ui_.BeginBatch();
    for (const Particle& p : e->particles()) {
      const float half = e->SizeAt(p) / 2;
      const glm::vec3 c = ToGlm(p.position);
      const glm::vec3 corners[4] = {c - right * half - up * half, c + right * half - up * half,
                                    c + right * half + up * half, c - right * half + up * half};
      ui_.AddQuad(corners, ToGlm(e->ColorAt(p)), tex, false);
    }
    ui_.FlushBatch(viewProj);
  }
}

void GlMeshPass::DrawWorldCanvas(const View& v, const UiCanvasLayout& layout) {
  SetBlend(Blend::Transparent);
  ui_.Draw(layout, ModelViewProjection(v.viewProj, WorldMatrix(layout.canvas->transform())),
           WorldCanvasPixelsPerUnit(*v.pass, layout, v.eye, v.pixelHeight));
}

}  // namespace hadal

// The pass that draws what one camera sees into a surface: the opaque meshes near to far, then
// the see-through ones and the world canvases far to near, then the particles. Each mesh draw
// sets what changed since the last: the camera's values once a pass for each program, the
// object's matrices, the material's values (looked up once a frame for each material) and the
// lights chosen for where the mesh stands.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/FramePlan.h"
#include "engine/render/GlMesh.h"
#include "engine/render/GlMeshPrograms.h"
#include "engine/render/GlTarget.h"
#include "engine/render/MaterialParams.h"

namespace hadal {

class GlTextureStore;
class GlUiDrawer;
class Terrain;
struct MeshLights;

class GlMeshPass {
 public:
  // Throws std::runtime_error when a mesh shader is missing or does not build.
  GlMeshPass(const std::string& shaderDir, const GlContextToken& context, GlTextureStore& textures,
             GlUiDrawer& ui);

  // Once a frame, before the first Draw: the frame's lights, and the materials looked up anew
  // (any of them may have changed since the last frame).
  void BeginFrame(const std::vector<Light*>& lights);
  // After the frame's last Draw: the looked-up materials let go of their textures, so a
  // picture no material shows any more goes at once.
  void EndFrame();
  // Draws `pass` into `target`, clearing its depth (and its colour, if `clearColor`).
  void Draw(const CameraPass& pass, const GlSurface& target, bool clearColor);
  // Counts the passes drawn, so that a program can tell the passes it was used in.
  unsigned serial() const { return serial_; }
  GlMeshPrograms& programs() { return programs_; }
  const GlMeshPrograms& programs() const { return programs_; }

 private:
  // What one pass holds for all its draws.
  struct View {
    const CameraPass* pass;
    glm::mat4 viewProj;
    glm::vec3 eye;
    float pixelHeight;
    bool fullPrograms;  // a small picture: see kSmallPicturePixels
  };
  // A mesh or a world canvas, in drawing order by `key`.
  struct Item {
    float key;
    const MeshRenderer* mesh;
    const UiCanvasLayout* canvas;
  };
  std::vector<Item> DrawOrder(const View& v, bool transparent);
  void DrawItems(const View& v, bool transparent);
  void DrawMesh(const View& v, const MeshRenderer& r);
  GlMeshPrograms::Program& ProgramFor(const View& v, const MaterialParams& m,
                                      const MeshLights& lights);
  static void SetCameraUniforms(GlMeshPrograms::Program& p, const View& v, unsigned serial);
  static void SetObjectUniforms(const GlMeshPrograms::Uniforms& u, const View& v,
                                const glm::mat4& model);
  void BindMaterial(const GlMeshPrograms::Uniforms& u, const MaterialParams& m, bool emissionMap);
  static void SetLightUniforms(const GlMeshPrograms::Uniforms& u, const MeshLights& lights,
                               int slots);
  void DrawParticles(const CameraPass& pass, const glm::mat4& viewProj, const glm::mat4& view);
  void DrawWorldCanvas(const View& v, const UiCanvasLayout& layout);
  const MaterialParams& ParamsOf(const Material* m);
  const GlMesh& MeshFor(const MeshRenderer& r);

  struct TerrainMesh {
    std::weak_ptr<const void> life;
    std::size_t signature = 0;
    std::unique_ptr<GlMesh> mesh;
  };

  GlContextToken context_;
  GlTextureStore& textures_;
  GlUiDrawer& ui_;
  GlMeshPrograms programs_;
  unsigned serial_ = 0;
  std::vector<Light*> lights_;
  std::unordered_map<const Material*, MaterialParams> materials_;
  std::map<std::string, std::unique_ptr<GlMesh>> meshes_;
  std::map<const Terrain*, TerrainMesh> terrains_;
};

}  // namespace hadal

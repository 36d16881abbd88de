// The OpenGL renderer (3.3 core through libepoxy; shaders in the GLES 3.0 subset). Each frame
// it draws the plan every backend shares: cameras with render targets into their targets, the
// screen cameras into the frame (through their image effects), then the screen-space UI, and
// shows the frame in the window. The frame stays readable afterwards for screenshots.
//
// Needs a current GL context for its whole life; the window owns that context.
#pragma once

#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Diagnostics.h"
#include "engine/render/FramePlan.h"
#include "engine/render/GlFontAtlas.h"
#include "engine/render/GlMesh.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlTarget.h"
#include "engine/render/GlTextureStore.h"
#include "engine/render/GlUiDrawer.h"
#include "engine/render/ImageFile.h"
#include "platform/Renderer.h"

namespace hadal {

class ILog;
class Terrain;

class GlRenderer : public IRenderer, public IRenderDiagnostics {
 public:
  // `drawableSize` reports the window's drawable size in pixels. Throws std::runtime_error when
  // a shader is missing or does not build.
  GlRenderer(std::string assetDir, ILog* log, std::function<Vec2()> drawableSize);
  ~GlRenderer() override;

  void Render(World& world) override;
  Texture CopyToTexture(RenderTexture& source) override;
  Vec2 screenSize() const override { return drawableSize_(); }
  FrameReport lastFrame() const override { return report_; }
  int texturesCopied() const override { return textures_->copiesMade(); }
  int liveCopies() const override { return textures_->liveCopies(); }

  // The last frame as the window shows it (rows from the bottom up).
  Image8 ReadFrame() const;
  // Off: frames are drawn but not shown in the window (the benchmark's clear-only loop
  // draws straight into the window itself).
  void SetPresent(bool present) { present_ = present; }

 private:
  struct Lights;
  struct TerrainMesh {
    std::weak_ptr<const void> life;
    std::size_t signature = 0;
    std::unique_ptr<GlMesh> mesh;
  };

  void DrawPass(const CameraPass& pass, GlTarget& out, bool clearColor, float time);
  void DrawScene(const CameraPass& pass, const GlTarget& target, bool clearColor);
  void DrawMeshes(const CameraPass& pass, const glm::mat4& viewProj, const glm::vec3& eye,
                  bool transparent);
  void DrawParticles(const CameraPass& pass, const glm::mat4& viewProj, const glm::mat4& view);
  void DrawWorldCanvases(const CameraPass& pass, const glm::mat4& viewProj, const glm::vec3& eye,
                         float pixelHeight);
  void ApplyEffects(const CameraPass& pass, GlTarget& source, GlTarget& out, float time);
  void DrawScreenUi(const FramePlan& plan);
  void Present();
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
  // The lit program for each number of lights, built when first needed.
  GlProgram& Lit(int lights);
  std::array<std::unique_ptr<GlProgram>, 9> lit_;
  std::unique_ptr<GlProgram> unlit_, effects_;
  std::unique_ptr<GlUiDrawer> ui_;
  std::map<std::string, std::unique_ptr<GlMesh>> meshes_;
  std::map<const Terrain*, TerrainMesh> terrains_;
  std::unique_ptr<GlTarget> frame_, scratch_;
  GlObject emptyVao_;
  FrameReport report_;
  std::vector<Light*> frameLights_;
  bool present_ = true;
  float time_ = 0;
};

}  // namespace hadal

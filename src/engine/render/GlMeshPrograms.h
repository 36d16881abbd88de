// The programs the meshes draw with: the lit program in a variant for each set of lights and
// features, and the unlit one, each built when a frame first draws with it and let go when a
// scene no longer does. A variant leaves out what a camera, a material or the lights at hand do
// not need: on a software rasterizer every instruction of a fragment program is paid for in
// every pixel.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/GlProgram.h"

namespace hadal {

class GlMeshPrograms {
 public:
  static constexpr int kMaxLights = 8;

  // The uniforms of a mesh program, looked up once when the program is built.
  struct Uniforms {
    GLint model, modelViewProj, normalMatrix, tiling;
    GLint color, emissionColor, glossiness;
    GLint cameraPos, fogColor, fogDensity, ambient, exposure;
    GLint lightPos, lightDir, lightColor, lightCone;
  };
  struct Program {
    std::unique_ptr<GlProgram> program;
    Uniforms u{};
    unsigned pass = 0;  // the pass whose camera values it holds
  };
  // What a program leaves out where it would add nothing.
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

  // Compiles every branch of the shaders once, so a shader error shows at start (throws
  // std::runtime_error), and builds the plainest variants.
  GlMeshPrograms(std::string shaderDir, const GlContextToken& context);

  Program& Lit(LightKinds lights, Features f);
  Program& Unlit(Features f);
  // The light count of the variant that serves `lights` lights.
  static int LightStep(int lights);

  int live() const;
  // Lets go the programs no pass after `pass` has used.
  void ReleaseUsedNoLaterThan(unsigned pass);

 private:
  Program& Build(Program& slot, const char* fragment, const std::string& defines);
  static unsigned FeatureBits(Features f);
  static std::string FeatureDefines(Features f);
  static std::string LitDefines(int lights, int directional, int spot, Features f);

  std::string shaderDir_;
  GlContextToken context_;
  std::map<unsigned, Program> lit_, unlit_;
};

}  // namespace hadal

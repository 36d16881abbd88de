#include "engine/render/GlMeshPrograms.h"

#include <algorithm>
#include <array>

#include "engine/render/GlDrawState.h"

namespace hadal {

namespace {

// The lit program is built for a few light counts only: each variant the driver holds costs
// more than a megabyte and a compile on the frame that first needs it, and a mesh lit by two
// lamps looks the same through the three-light variant with the third light dark. The steps
// follow the cabin: most surfaces see one lamp, a few see three, the panel up to six.
constexpr std::array<int, GlMeshPrograms::kMaxLights + 1> kLightSteps{0, 1, 3, 3, 6, 6, 6, 8, 8};

}  // namespace

GlMeshPrograms::GlMeshPrograms(std::string shaderDir, const GlContextToken& context)
    : shaderDir_(std::move(shaderDir)), context_(context) {
  // A linked program costs the driver a megabyte or more, so only the plainest variants are
  // built now and the rest when a frame first draws with them.
  GlProgram::CheckCompiles(shaderDir_, "mesh.vert", "lit.frag", context_,
                           LitDefines(kMaxLights, 1, 1, {}));
  GlProgram::CheckCompiles(shaderDir_, "mesh.vert", "unlit.frag", context_,
                           FeatureDefines({true, false, true, true, true}));
  Lit({0, 0, 0}, {false, false, false, false, false});
  Unlit({false, false, false, false, false});
}

int GlMeshPrograms::LightStep(int lights) {
  return kLightSteps[static_cast<std::size_t>(std::clamp(lights, 0, kMaxLights))];
}

GlMeshPrograms::Program& GlMeshPrograms::Build(Program& slot, const char* fragment,
                                               const std::string& defines) {
  if (slot.program) return slot;
  slot.program = std::make_unique<GlProgram>(shaderDir_, "mesh.vert", fragment, context_, defines);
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

unsigned GlMeshPrograms::FeatureBits(Features f) {
  return (f.fog ? 1u : 0u) | (f.specular ? 2u : 0u) | (f.mainTexture ? 4u : 0u) |
         (f.emissionMap ? 8u : 0u) | (f.exposure ? 16u : 0u);
}

std::string GlMeshPrograms::FeatureDefines(Features f) {
  return ShaderDefine("FOG", f.fog) + ShaderDefine("SPECULAR", f.specular) +
         ShaderDefine("MAIN_TEXTURE", f.mainTexture) + ShaderDefine("EMISSION_MAP", f.emissionMap) +
         ShaderDefine("EXPOSURE", f.exposure);
}

GlMeshPrograms::Program& GlMeshPrograms::Lit(LightKinds lights, Features f) {
  const int n = LightStep(lights.count);
  const int directional = std::clamp(lights.directional, 0, n);
  const int spot = std::clamp(lights.spot, 0, n - directional);
  const unsigned key = FeatureBits(f) | static_cast<unsigned>(n) << 8 |
                       static_cast<unsigned>(directional) << 12 | static_cast<unsigned>(spot) << 16;
  return Build(lit_[key], "lit.frag", LitDefines(n, directional, spot, f));
}

std::string GlMeshPrograms::LitDefines(int lights, int directional, int spot, Features f) {
  return ShaderDefine("LIGHT_COUNT", lights) + ShaderDefine("DIRECTIONAL_LIGHTS", directional) +
         ShaderDefine("SPOT_LIGHTS", spot) + FeatureDefines(f);
}

GlMeshPrograms::Program& GlMeshPrograms::Unlit(Features f) {
  f.specular = false;  // nothing to be glossy under
  return Build(unlit_[FeatureBits(f)], "unlit.frag", FeatureDefines(f));
}

int GlMeshPrograms::live() const {
  int n = 0;
  for (const auto* programs : {&lit_, &unlit_})
    for (const auto& [key, slot] : *programs) n += slot.program ? 1 : 0;
  return n;
}

void GlMeshPrograms::ReleaseUsedNoLaterThan(unsigned pass) {
  auto unused = [pass](const auto& entry) { return entry.second.pass <= pass; };
  std::erase_if(lit_, unused);
  std::erase_if(unlit_, unused);
}

}  // namespace hadal

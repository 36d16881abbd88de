// A material's properties as the mesh programs take them, looked up by name once for each
// material in a frame instead of once for every draw that uses it (a material is shared by
// many meshes, and each look-up is a search of a map keyed by text).
#pragma once

#include <glm/glm.hpp>

#include "engine/render/GlDrawState.h"
#include "platform/render/Texture.h"

namespace hadal {

class Material;

struct MaterialParams {
  bool lit = true;
  Blend blend = Blend::Opaque;
  bool doubleSided = false;
  glm::vec4 color{0.6f, 0.6f, 0.6f, 1};  // a mesh with no material is mid grey
  float glossiness = 0.2f;               // clamped to 0..1
  glm::vec2 tiling{1, 1};                // "_TilingV", when given, along v
  Texture mainTexture;
  Texture emissionMap;
  bool hasEmissionMap = false;
  // "_EmissionColor"; with a glow map and no colour the map glows as it is (white).
  glm::vec3 emission{0, 0, 0};

  // What a mesh with material `m` (nullptr: none) draws with.
  static MaterialParams Of(const Material* m);
};

}  // namespace hadal

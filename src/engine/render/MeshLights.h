// The lights a lit mesh is drawn with: up to eight of the frame's lights, the strongest for
// where the mesh stands first, in the order the lit program takes their kinds.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <vector>

namespace hadal {

class Light;
class MeshRenderer;

struct MeshLights {
  static constexpr int kMax = 8;
  int count = 0;
  int directional = 0, spot = 0;  // of `count`: the first are directional, then the spots
  std::array<glm::vec4, kMax> pos{};
  std::array<glm::vec3, kMax> dir{}, color{}, cone{};
};

// Up to eight lights for an object on `layer` around `center`, the strongest first.
void ChooseLights(const std::vector<Light*>& lights, const glm::vec3& center, float radius,
                  int layer, MeshLights& out);
// The same for a mesh drawn with `model`, by its bounding sphere (a terrain by its extent).
void FindLights(const std::vector<Light*>& lights, const MeshRenderer& r, const glm::mat4& model,
                MeshLights& out);

}  // namespace hadal

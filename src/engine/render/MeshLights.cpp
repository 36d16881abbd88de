/*
 * Picks the lights that matter most to one mesh and unpacks them into parallel arrays. FindLights
 * reduces the mesh to a sphere and hands it to ChooseLights, which filters, scores and sorts the
 * lights before filling the result. Slots from count onward keep their old contents, so readers
 * must stop at count.
 */
#include "engine/render/MeshLights.h"

#include <algorithm>
#include <cmath>

#include "engine/render/CameraMath.h"
#include "engine/render/GlDrawState.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Terrain.h"

namespace hadal {

void ChooseLights(const std::vector<Light*>& lights, const glm::vec3& center, float radius,
                  int layer, MeshLights& out) {
  struct Scored {
    const Light* light;
    float score;
  };
  std::vector<Scored> scored;
  for (const Light* l : lights) {
    if (!l->Lights(layer)) continue;
    if (l->lightType == LightType::Directional) {
      // The huge base score keeps directional lights ahead of local ones of ordinary intensity.
      scored.push_back({l, 1e9f + l->intensity});
      continue;
    }
    // Measured from the sphere's surface, so a light inside it gets a negative d and scores its
    // full intensity. With range 10, radius 3 and 8 units to the centre, d is 5 and the score is
    // half the intensity.
    const float d = glm::distance(ToGlm(l->transform().position()), center) - radius;
    if (l->range <= 0 || d >= l->range) continue;
    scored.push_back({l, l->intensity * (1 - std::max(d, 0.0f) / l->range)});
  }
  std::stable_sort(scored.begin(), scored.end(),
                   [](const Scored& a, const Scored& b) { return a.score > b.score; });
  out.count = static_cast<int>(std::min<std::size_t>(scored.size(), MeshLights::kMax));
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
    // A 60 degree spot stores cos 30 and cos 24, about 0.866 and 0.914.
    out.cone[i] = {l.range, std::cos(l.spotAngle * 0.5f * kDeg),
                   std::cos(l.spotAngle * 0.4f * kDeg)};
  }
}

void FindLights(const std::vector<Light*>& lights, const MeshRenderer& r, const glm::mat4& model,
                MeshLights& out) {
  const Vec3 s = r.transform().lossyScale();
  // Just over half a unit cube's diagonal (0.866), times the largest scale; fabs allows for
  // mirrored meshes.
  float radius = 0.87f * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  glm::vec3 center = glm::vec3(model[3]);
  if (const Terrain* t = r.object().GetComponent<Terrain>(); t && r.mesh == "terrain") {
    // The terrain's origin is its corner, so the sphere moves to the middle.
    center = glm::vec3(model * glm::vec4(t->size.x / 2, 0, t->size.z / 2, 1));
    radius = std::max(t->size.x, t->size.z);
  }
  ChooseLights(lights, center, radius, r.object().layer(), out);
}

}  // namespace hadal

/*
 * Reads a material's named properties into plain values, with a fallback for each number or colour
 * that is not set.
 */
#include "engine/render/MaterialParams.h"

#include "engine/render/CameraMath.h"
#include "platform/render/Material.h"

namespace hadal {

MaterialParams MaterialParams::Of(const Material* m) {
  MaterialParams p;
  if (!m) return p;
  p.lit = m->shader == "lit";
  p.blend = BlendOf(m);
  p.doubleSided = m->doubleSided;
  p.color = ToGlm(m->color());
  p.glossiness = Clamp01(m->GetFloat("_Glossiness", 0.2f));
  const float tiling = m->GetFloat("_Tiling", 1);
  // One tiling value serves both directions unless v has its own: 3 alone gives {3, 3}.
  p.tiling = {tiling, m->GetFloat("_TilingV", tiling)};
  p.mainTexture = m->GetTexture("_MainTex");
  p.hasEmissionMap = m->HasTexture("_EmissionMap");
  if (p.hasEmissionMap) p.emissionMap = m->GetTexture("_EmissionMap");
  // Without a map the fallback is black, which adds no glow.
  p.emission =
      Rgb(m->GetColor("_EmissionColor", p.hasEmissionMap ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1}));
  return p;
}

}  // namespace hadal

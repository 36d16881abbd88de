/*
 * Chooses the material a renderer draws with and checks mesh names set through the declared
 * property.
 */
#include "platform/render/MeshRenderer.h"

#include <array>

namespace hadal {

HADAL_REGISTER_COMPONENT(MeshRenderer);

bool IsMeshName(const std::string& name) {
  // Names here should match those MeshGenerator::ForName handles; "box" reaches its final default
  // there.
  static const std::array<const char*, 8> kMeshes{"box",  "sphere", "cylinder", "capsule",
                                                  "quad", "plane",  "terrain",  "torus"};
  for (const char* m : kMeshes)
    if (name == m) return true;
  return false;
}

Material* MeshRenderer::sharedMaterial() const {
  // The renderer's own material reference wins; when it gives null, the Material component on the
  // same object is used.
  if (Material* m = material.get()) return m;
  return object().GetComponent<Material>();
}

void MeshRenderer::Declare(Declaration<MeshRenderer>& d) {
  d.property<bool>(
       "enabled", [](const MeshRenderer& r) { return r.enabled(); },
       [](MeshRenderer& r, bool e) { r.setEnabled(e); })
      .property<std::string>(
          "mesh", [](const MeshRenderer& r) { return r.mesh; },
          [](MeshRenderer& r, std::string m) {
            // ForName turns an unknown name into a box, so without this check a misspelling would
            // show as the wrong shape instead of an error.
            if (!IsMeshName(m))
              throw FieldError("unknown mesh \"" + m +
                               "\" (box, sphere, cylinder, capsule, quad, plane, terrain)");
            r.mesh = std::move(m);
          })
      .field("material", &MeshRenderer::material);
}

}  // namespace hadal

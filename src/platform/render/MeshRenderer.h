// Draws a generated mesh with a material. Meshes: "box" (1 a side), "sphere" (diameter 1),
// "cylinder" and "capsule" (height 2, diameter 1, along y), "quad" (1 by 1 in x and y, facing
// -z), "plane" (10 by 10 in x and z, facing up), "torus" (a ring about y, 1 across, its tube
// 0.2 thick) and "terrain" (the Terrain component on the same object). Sizes come from the
// object's scale. Disabling the component hides it.
#pragma once

#include <string>

#include "platform/SceneObject.h"
#include "platform/render/Material.h"

namespace hadal {

class MeshRenderer : public Component {
  HADAL_COMPONENT(MeshRenderer)
 public:
  std::string mesh = "box";
  // Empty: the Material on the same object, else a plain grey one.
  Ref<Material> material;

  // What it draws with, following the rule above; nullptr means the plain grey material.
  Material* sharedMaterial() const;
  void setMaterial(Material* m) { material = m; }

  static void Declare(Declaration<MeshRenderer>& d);
};

// The mesh names MeshRenderer accepts.
bool IsMeshName(const std::string& name);

}  // namespace hadal

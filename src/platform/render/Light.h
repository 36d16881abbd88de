// A light: point, spot or directional, with colour, intensity and range. Switching it off is
// disabling the component ("enabled": false). The forward pass lights every object with up to
// eight lights, the strongest for that object first; directional lights always count.
#pragma once

#include <string>

#include "platform/SceneObject.h"

namespace hadal {

enum class LightType { Point, Spot, Directional };

class Light : public Component {
  HADAL_COMPONENT(Light)
 public:
  LightType lightType = LightType::Point;
  Color color{1, 1, 1, 1};
  float intensity = 1;
  float range = 10;
  float spotAngle = 45;  // full cone angle, degrees
  int cullingMask = -1;  // the layers it lights (the outside's lights leave the cabin dark)

  bool Lights(int layer) const {
    return layer >= 0 && layer < 32 &&
           ((static_cast<unsigned>(cullingMask) >> static_cast<unsigned>(layer)) & 1u);
  }

  // Brightness this light gives at a world point before colour: intensity times the fall-off
  // by distance (and by cone angle for spots). Directional lights give their intensity.
  float Contribution(Vec3 worldPoint) const;

  static void Declare(Declaration<Light>& d);
};

const char* LightTypeName(LightType t);

}  // namespace hadal

/*
 * Computes how strongly a light reaches a world point, and declares the light's settings by name.
 * Contribution combines intensity, distance and cone into one number. It reads neither the colour
 * nor the enabled state, so a disabled light gives the same answer as an enabled one.
 */
#include "platform/render/Light.h"

#include <algorithm>
#include <cmath>

namespace hadal {

HADAL_REGISTER_COMPONENT(Light);

const char* LightTypeName(LightType t) {
  switch (t) {
    case LightType::Spot:
      return "spot";
    case LightType::Directional:
      return "directional";
    case LightType::Point:
      break;
  }
  return "point";
}

float Light::Contribution(Vec3 worldPoint) const {
  if (lightType == LightType::Directional) return intensity;
  const Vec3 toPoint = worldPoint - transform().position();
  const float d = toPoint.length();
  // Rejecting a range of zero or less here also protects the division by range below.
  if (range <= 0 || d >= range) return 0;
  // The same smooth fall-off the shader uses: full near the light, nothing at its range.
  const float x = d / range;
  // At half the range x is 0.5, so the factor is 0.75 * 0.75 = 0.5625.
  const float fall = (1 - x * x) * (1 - x * x);
  float cone = 1;
  // At the light's own position there is no direction to measure, so the cone stays at 1.
  if (lightType == LightType::Spot && d > 1e-5f) {
    const float cosAngle = Dot(toPoint / d, transform().forward());
    // spotAngle is the full width in degrees. A value of 60 puts the dark edge 30 degrees off the
    // axis and the start of full strength at 24. Cosines shrink as angles grow, so inner is the
    // larger one.
    const float outer = std::cos(spotAngle * 0.5f * 3.14159265f / 180.0f);
    const float inner = std::cos(spotAngle * 0.4f * 3.14159265f / 180.0f);
    // The lower bound keeps the division finite when a tiny spotAngle makes both cosines equal.
    cone = Clamp01((cosAngle - outer) / std::max(inner - outer, 1e-4f));
  }
  return intensity * fall * cone;
}

void Light::Declare(Declaration<Light>& d) {
  d.property<bool>(
       "enabled", [](const Light& l) { return l.enabled(); },
       [](Light& l, bool e) { l.setEnabled(e); })
      .property<std::string>(
          "lightType", [](const Light& l) { return std::string(LightTypeName(l.lightType)); },
          [](Light& l, std::string v) {
            if (v == "point") {
              l.lightType = LightType::Point;
            } else if (v == "spot") {
              l.lightType = LightType::Spot;
            } else if (v == "directional") {
              l.lightType = LightType::Directional;
            } else {
              throw FieldError("unknown light type \"" + v + "\" (point, spot, directional)");
            }
          })
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("range", &Light::range)
      .field("spotAngle", &Light::spotAngle)
      .field("cullingMask", &Light::cullingMask);
}

}  // namespace hadal

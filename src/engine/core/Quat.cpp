// Quaternion math for the platform's value types, on glm.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Math.h"

namespace hadal {
namespace {

glm::quat ToGlm(Quat q) { return glm::quat(q.w, q.x, q.y, q.z); }
Quat FromGlm(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

}  // namespace

Quat operator*(Quat a, Quat b) { return FromGlm(ToGlm(a) * ToGlm(b)); }

Vec3 operator*(Quat q, Vec3 v) {
  const glm::vec3 r = ToGlm(q) * glm::vec3(v.x, v.y, v.z);
  return {r.x, r.y, r.z};
}

Quat Inverse(Quat q) { return FromGlm(glm::inverse(ToGlm(q))); }

Quat QuatAngleAxis(float degrees, Vec3 axis) {
  return FromGlm(glm::angleAxis(glm::radians(degrees), glm::normalize(glm::vec3(axis.x, axis.y, axis.z))));
}

float QuatAngle(Quat a, Quat b) {
  const float d = std::fabs(glm::dot(ToGlm(a), ToGlm(b)));
  return glm::degrees(2.0f * std::acos(d > 1.0f ? 1.0f : d));
}

Quat QuatFromEuler(Vec3 deg) {
  const glm::vec3 r = glm::radians(glm::vec3(deg.x, deg.y, deg.z));
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return FromGlm(glm::normalize(qy * qx * qz));
}

Vec3 EulerFromQuat(Quat q) {
  // M = Ry * Rx * Rz; glm matrices are indexed [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(ToGlm(q)));
  auto M = [&](int row, int col) { return m[col][row]; };
  const float sx = glm::clamp(-M(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx), y, z;
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(M(0, 2), M(2, 2));
    z = std::atan2(M(1, 0), M(1, 1));
  } else {  // looking straight up or down: roll folds into yaw
    y = std::atan2(-M(2, 0), M(0, 0));
    z = 0;
  }
  return {Repeat360(glm::degrees(x)), Repeat360(glm::degrees(y)), Repeat360(glm::degrees(z))};
}

}  // namespace hadal

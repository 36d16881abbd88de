// Quaternion math for the platform's value types, on glm.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Math.h"

namespace hadal {
namespace {

glm::quat ToGlm(Quat q) {
  return glm::quat(q.w, q.x, q.y, q.z);
}
Quat FromGlm(const glm::quat& q) {
  return {q.x, q.y, q.z, q.w};
}

}  // namespace

Quat operator*(Quat a, Quat b) {
  return FromGlm(ToGlm(a) * ToGlm(b));
}

Vec3 operator*(Quat q, Vec3 v) {
  const glm::vec3 r = ToGlm(q) * glm::vec3(v.x, v.y, v.z);
  return {r.x, r.y, r.z};
}

Quat Inverse(Quat q) {
  return FromGlm(glm::inverse(ToGlm(q)));
}

Quat QuatAngleAxis(float degrees, Vec3 axis) {
  return FromGlm(
      glm::angleAxis(glm::radians(degrees), glm::normalize(glm::vec3(axis.x, axis.y, axis.z))));
}

float QuatAngle(Quat a, Quat b) {
  // From the rotation between the two: acos of a dot product near 1 cannot resolve angles
  // below about 0.05 degrees in floats, atan2 of the axis part can.
  const glm::quat r = glm::inverse(ToGlm(a)) * ToGlm(b);
  return glm::degrees(2.0f * std::atan2(glm::length(glm::vec3(r.x, r.y, r.z)), std::fabs(r.w)));
}

Quat QuatFromEuler(Vec3 deg) {
  const glm::vec3 r = glm::radians(glm::vec3(deg.x, deg.y, deg.z));
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return FromGlm(glm::normalize(qy * qx * qz));
}

Vec3 EulerFromQuat(Quat q) {
  // Worked in double and with atan2 throughout: near straight up or down the angles come from
  // tiny matrix entries, and asin of a float near 1 would read 90 as 89.98.
  // M = Ry * Rx * Rz; glm matrices are indexed [column][row].
  const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(q.w, q.x, q.y, q.z)));
  auto M = [&](int row, int col) { return m[col][row]; };
  const double cosX = std::hypot(M(1, 0), M(1, 1));
  const double x = std::atan2(-M(1, 2), cosX);
  double y = 0, z = 0;
  if (cosX > 1e-9) {
    y = std::atan2(M(0, 2), M(2, 2));
    z = std::atan2(M(1, 0), M(1, 1));
  } else {  // looking straight up or down: roll folds into yaw
    y = std::atan2(-M(2, 0), M(0, 0));
  }
  auto degrees = [](double r) { return Repeat360(static_cast<float>(glm::degrees(r))); };
  return {degrees(x), degrees(y), degrees(z)};
}

}  // namespace hadal

/*
 * Builds the matrices that carry a mesh from its own space to the screen, and tests spheres
 * against the visible volume. They multiply from right to left: model, view, projection.
 */
#include "engine/render/CameraMath.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/SceneObject.h"
#include "platform/render/Camera.h"

namespace hadal {

glm::mat4 WorldMatrix(const Transform& t) {
  // Scale applies first, then rotation, then translation; another order would shear or displace
  // the object.
  glm::mat4 local = glm::translate(glm::mat4(1), ToGlm(t.localPosition())) *
                    glm::mat4_cast(ToGlm(t.localRotation())) *
                    glm::scale(glm::mat4(1), ToGlm(t.localScale()));
  const Transform* parent = t.parent();
  return parent ? WorldMatrix(*parent) * local : local;
}

glm::mat4 ViewMatrix(const Transform& t) {
  const glm::mat4 pose =
      glm::translate(glm::mat4(1), ToGlm(t.position())) * glm::mat4_cast(ToGlm(t.rotation()));
  // The mirror comes after the inverse: a point 5 ahead of the camera has z = 5 and ends at -5.
  return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(pose);
}

glm::mat4 ProjectionMatrix(const Camera& camera, float aspect) {
  // Keeps near above 0 and far beyond near, since the projection divides by their difference.
  const float nearPlane = std::max(camera.nearClipPlane, 1e-4f);
  const float farPlane = std::max(camera.farClipPlane, nearPlane * 1.001f);
  const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
  return glm::perspective(glm::radians(fov), aspect, nearPlane, farPlane);
}

Frustum::Frustum(const glm::mat4& m) {
  // Each clip-space bound (-w <= x, y, z <= w) as a plane in world space: a row of the matrix
  // plus or minus the w row.
  const glm::mat4 t = glm::transpose(m);
  for (int axis = 0; axis < 3; ++axis) {
    planes_[axis * 2] = t[3] + t[axis];
    planes_[axis * 2 + 1] = t[3] - t[axis];
  }
  // With normals of length 1, the sum in MaySee is a true distance: at radius 2, -1.5 passes and
  // -2.5 doesn't.
  for (glm::vec4& p : planes_) p /= std::max(glm::length(glm::vec3(p)), 1e-12f);
}

bool Frustum::MaySee(const glm::vec3& center, float radius) const {
  for (const glm::vec4& p : planes_)
    if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
  return true;
}

glm::mat4 ModelViewProjection(const glm::mat4& viewProj, const glm::mat4& model) {
  return glm::mat4(glm::dmat4(viewProj) * glm::dmat4(model));
}

}  // namespace hadal

// Matrices for the renderer. The scene's frame is x right, y up, z forward (left-handed); GL's
// eye space looks down -z, so the view matrix mirrors z, which also turns the winding of every
// triangle: front faces are clockwise on screen.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Math.h"
#include "platform/Transform.h"

namespace hadal {

class Camera;

inline glm::vec3 ToGlm(Vec3 v) {
  return {v.x, v.y, v.z};
}
inline glm::vec4 ToGlm(Color c) {
  return {c.r, c.g, c.b, c.a};
}
inline glm::quat ToGlm(Quat q) {
  return glm::quat(q.w, q.x, q.y, q.z);
}
inline Vec3 FromGlm(glm::vec3 v) {
  return {v.x, v.y, v.z};
}

// Local to world, scale included, through every parent.
glm::mat4 WorldMatrix(const Transform& t);
// World to GL eye space for a camera at this transform (its scale ignored).
glm::mat4 ViewMatrix(const Transform& t);
glm::mat4 ProjectionMatrix(const Camera& camera, float aspect);
// viewProj x model, multiplied in double precision. The cabin lies 2 km from the world's origin:
// in single precision the view's and the model's large offsets cancel only to a few
// millimetres of depth, so a readout's figures a couple of millimetres in front of their glass
// would flicker behind it. Every path that places geometry in a camera's view takes its matrix
// from here, so all of them agree to a fraction of a millimetre.
glm::mat4 ModelViewProjection(const glm::mat4& viewProj, const glm::mat4& model);

// The six planes of what a view-projection matrix sees, to leave out meshes wholly outside it:
// a software rasterizer pays for every draw it is handed, even one that lights no pixel.
class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProj);
  // Whether a sphere in world space may show: false only when it lies wholly outside a plane.
  bool MaySee(const glm::vec3& center, float radius) const;

 private:
  glm::vec4 planes_[6];
};

}  // namespace hadal

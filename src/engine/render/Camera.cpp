/*
 * Converts between screen pixels and world positions for a perspective camera, and picks a world's
 * main camera. Both directions use the same pixelSize, aspect and half-angle tangent, so they undo
 * each other for points in front of the camera. The z of a screen point is its depth along the
 * view axis, in world units.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/Renderer.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(Camera);

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// The limits match those of ProjectionMatrix, so picking agrees with the drawn picture; at 180
// degrees the tangent would blow up.
float TanHalfFov(const Camera& c) {
  return std::tan(Clamp(c.fieldOfView, 1.0f, 179.0f) * 0.5f * kDegToRad);
}

}  // namespace

Vec2 Camera::pixelSize() const {
  if (const RenderTexture* rt = targetTexture.get())
    return {static_cast<float>(rt->width), static_cast<float>(rt->height)};
  if (const IRenderer* r = services().renderer) return r->screenSize();
  return {1280, 720};
}

float Camera::aspect() const {
  const Vec2 s = pixelSize();
  return s.y > 0 ? s.x / s.y : 1.0f;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec2 size = pixelSize();
  // Maps 0 to the full width onto -1 to 1: at a width of 1280, x = 960 gives 0.5.
  const float nx = 2 * screen.x / size.x - 1;
  const float ny = 2 * screen.y / size.y - 1;
  const float t = TanHalfFov(*this);
  const Vec3 local{nx * screen.z * t * aspect(), ny * screen.z * t, screen.z};
  return transform().position() + transform().rotation() * local;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 local = Inverse(transform().rotation()) * (world - transform().position());
  const Vec2 size = pixelSize();
  const float t = TanHalfFov(*this);
  // Avoids dividing by zero in the camera's own plane. The returned z is the real depth, negative
  // behind the camera, where x and y come out mirrored.
  const float z = std::fabs(local.z) > 1e-6f ? local.z : 1e-6f;
  const float nx = local.x / (z * t * aspect());
  const float ny = local.y / (z * t);
  return {(nx + 1) * 0.5f * size.x, (ny + 1) * 0.5f * size.y, local.z};
}

ViewRay Camera::ScreenPointToRay(Vec2 screen) const {
  const Vec3 origin = transform().position();
  // Depth 1 is arbitrary: any positive depth lies on the same ray.
  const Vec3 through = ScreenToWorldPoint({screen.x, screen.y, 1});
  return {origin, Normalized(through - origin)};
}

Camera* Camera::Main(const World& world) {
  Camera* first = nullptr;
  // A tagged camera wins even if it draws to a texture; the fallback must render to the screen,
  // and without one the result is null.
  for (Camera* c : world.Enabled<Camera>()) {
    if (c->object().tag() == "MainCamera") return c;
    if (!first && c->rendersToScreen()) first = c;
  }
  return first;
}

void Camera::Declare(Declaration<Camera>& d) {
  d.property<bool>(
       "enabled", [](const Camera& c) { return c.enabled(); },
       [](Camera& c, bool e) { c.setEnabled(e); })
      .field("fieldOfView", &Camera::fieldOfView)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("targetTexture", &Camera::targetTexture)
      .field("depth", &Camera::depth)
      .field("cullingMask", &Camera::cullingMask)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("ambientColor", &Camera::ambientColor)
      .field("fogColor", &Camera::fogColor)
      .field("fogDensity", &Camera::fogDensity)
      .property<float>(
          "exposure", [](const Camera& c) { return c.exposure; },
          [](Camera& c, float e) {
            // The negated test also refuses NaN.
            if (!(e >= 0 && e <= 16)) throw FieldError("exposure is 0 (none) to 16");
            c.exposure = e;
          });
}

}  // namespace hadal

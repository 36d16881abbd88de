// A perspective camera. Each frame every camera on an active object renders: those with a
// target texture into it first, then those that draw to the screen, in order of `depth`.
// Its own object's layer mask (`cullingMask`) says which layers it sees. Fog and ambient light
// belong to the camera, so the outside view can be murky while the cabin stays clear.
//
// Screen coordinates are pixels from the bottom-left corner of the camera's target (the
// window, or its render texture).
#pragma once

#include "platform/SceneObject.h"
#include "platform/render/RenderTexture.h"

namespace hadal {

// A ray from a camera through a point of its image.
struct ViewRay {
  Vec3 origin{};
  Vec3 direction{0, 0, 1};
};

class Camera : public Component {
  HADAL_COMPONENT(Camera)
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.05f;
  float farClipPlane = 500;
  Ref<RenderTexture> targetTexture;
  int depth = 0;
  int cullingMask = -1;  // every layer
  Color backgroundColor{0, 0, 0, 1};
  Color ambientColor{0.08f, 0.08f, 0.1f, 1};
  Color fogColor{0, 0, 0, 1};
  float fogDensity = 0;  // exponential-squared fog; 0 is none
  // 0: colours are drawn as lit and clipped at white. Above 0, lit colours pass through a soft
  // shoulder, 1 - exp(-colour x exposure), so that a strongly lit surface close to a lamp keeps
  // its shades instead of burning out (the external camera's floodlight on a node).
  float exposure = 0;

  // Width over height of what it renders into.
  float aspect() const;
  // Pixel size of what it renders into.
  Vec2 pixelSize() const;
  // `screen` is (x, y) in pixels and z, the distance in front of the camera.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // (x, y) in pixels and z, the distance in front of the camera (negative behind it).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  ViewRay ScreenPointToRay(Vec2 screen) const;
  bool rendersToScreen() const { return !targetTexture; }

  // The camera on an active object tagged "MainCamera", else the first enabled one that draws
  // to the screen; nullptr when there is none.
  static Camera* Main(const World& world);

  static void Declare(Declaration<Camera>& d);
};

}  // namespace hadal

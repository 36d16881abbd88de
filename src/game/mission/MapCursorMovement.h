// The chart cursor. While the map is open the "MapX" and "MapY" axes (arrow keys, the left
// stick, the pad's cross, the mouse) move it, and a finger on the chart puts it where it
// touches. Every frame it tests the node markers under its hit point: resting on one selects
// it (an open node then shows its fix in "MapCoorsText"); elsewhere its own readout shows where
// it is on a 0-to-1000 scale across the chart's two corner points.
//
// Positions are the cursor's world position, which for the map panel are canvas units from
// the screen's centre.
#pragma once

#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/input/TouchPad.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UIGroup.h"

namespace hadal {

class MapMarkerScript;

class MapCursorMovement : public Component {
  HADAL_COMPONENT(MapCursorMovement)
 public:
  // Units a second at full deflection. A push starts slow enough to stop on a node's marker
  // (its hit box crosses in half a second) and, held on, speeds up to cross the chart.
  static constexpr float MAP_CURSOR_SPEED = 250;
  static constexpr float MAP_CURSOR_FINE_SPEED = 75;
  static constexpr float MAP_CURSOR_FINE_TIME = 0.4f;  // seconds at the fine speed
  static constexpr float MAP_CURSOR_RAMP_TIME = 0.8f;  // seconds from there to full speed
  // The speed after the axes have been pushed for `seconds` without letting go.
  static float CursorSpeed(float seconds);

  Ref<SceneObject> mapCanvas;  // the panel's root, for its scale
  Ref<SceneObject> cursorHitbox;
  Ref<RectTransform> mapBackground;
  Ref<TextElement> locationText;
  Ref<SceneObject> bottomLeft;
  Ref<SceneObject> topRight;
  Ref<SceneObject> cursorPoint;
  IInputPlayer* _player = nullptr;
  Ref<UIGroup> _mapGroup;
  std::vector<Ref<RectTransform>> _nodeMarkers;
  std::vector<Ref<MapMarkerScript>> _nodeMarkersScripts;
  Vec2 _nodeMarkerSize{};
  Vec2 _mapCanvasScale{1, 1};
  float _mapMinX = 0, _mapMaxX = 0, _mapMaxY = 0, _mapMinY = 0;
  // The touch pad over the chart; it only takes fingers while the map is open, so that the
  // look pad keeps them otherwise.
  Ref<TouchPad> touchPad;

  // Puts the cursor where the pad is touched (its pixel position converted to the panel's
  // canvas units); a point at or below both minima is ignored.
  void JumpCursor(TouchPad& pad);
  // Puts the cursor at a screen point (pixels from the bottom-left corner).
  void JumpCursorAlt(Vec2 pos);

  // The readout for the cursor point `p` between the corner points: "X_<x>\nY_<y>", each on
  // 0 to 1000, halves to even.
  static std::string Readout(Vec2 p, Vec2 bottomLeftPoint, Vec2 topRightPoint);

  void OnFirstFrame() override;
  void OnFrame() override;

  static void Declare(Declaration<MapCursorMovement>& d);

 private:
  bool MapOpen() const { return _mapGroup && _mapGroup->alpha >= 1; }
  void MoveTo(Vec2 p);
  Vec2 ScreenToPanel(Vec2 pixels) const;
  void TestMarkers();
  Vec2 padAreaMin_{}, padAreaMax_{};
  float pushed_ = 0;  // seconds the axes have been pushed without letting go
};

}  // namespace hadal

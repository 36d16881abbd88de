/*
 * Moves a cursor inside a rectangle and works out each frame which marker lies under it. The first
 * frame measures the rectangle, gathers the markers and saves the pad's touch area; later frames
 * rely on those values and do not measure again. Each frame applies the axes, then touch, and
 * tests the markers last, so the selection follows the new position. Every move ends in MoveTo,
 * which holds the cursor inside the rectangle.
 */
#include "game/mission/MapCursorMovement.h"

#include <algorithm>

#include "game/common/FindByName.h"
#include "game/common/GameNames.h"
#include "game/common/NumberFormat.h"
#include "game/mission/MapMarkerScript.h"
#include "platform/ui/Canvas.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(MapCursorMovement);

void MapCursorMovement::Declare(Declaration<MapCursorMovement>& d) {
  d.field("mapCanvas", &MapCursorMovement::mapCanvas)
      .field("cursorHitbox", &MapCursorMovement::cursorHitbox)
      .field("mapBackground", &MapCursorMovement::mapBackground)
      .field("locationText", &MapCursorMovement::locationText)
      .field("bottomLeft", &MapCursorMovement::bottomLeft)
      .field("topRight", &MapCursorMovement::topRight)
      .field("cursorPoint", &MapCursorMovement::cursorPoint)
      .field("_mapGroup", &MapCursorMovement::_mapGroup)
      .field("_nodeMarkers", &MapCursorMovement::_nodeMarkers)
      .field("_nodeMarkersScripts", &MapCursorMovement::_nodeMarkersScripts)
      .field("_nodeMarkerSize", &MapCursorMovement::_nodeMarkerSize)
      .field("_mapCanvasScale", &MapCursorMovement::_mapCanvasScale)
      .field("_mapMinX", &MapCursorMovement::_mapMinX)
      .field("_mapMaxX", &MapCursorMovement::_mapMaxX)
      .field("_mapMaxY", &MapCursorMovement::_mapMaxY)
      .field("_mapMinY", &MapCursorMovement::_mapMinY)
      .field("touchPad", &MapCursorMovement::touchPad)
      .operation("JumpCursorAlt", &MapCursorMovement::JumpCursorAlt);
}

void MapCursorMovement::OnFirstFrame() {
  const World& w = world();
  // Without a group MapOpen stays false, and neither the axes nor the touch pad move the cursor.
  _mapGroup = FindComponentIncludingInactive<UIGroup>(w, ObjectName::MapCanvas);
  if (services().input) _player = &services().input->GetPlayer(0);
  if (mapCanvas) {
    const Vec3 s = mapCanvas->transform().localScale();
    _mapCanvasScale = {s.x, s.y};
  }
  if (mapBackground) {
    const Vec2 size = mapBackground->size();
    // The canvas scale has to be read before this. A background 600 wide at scale 1, centred on 0,
    // gives x from -300 to 292: the 8 units come off the right and bottom edges only.
    const float halfW = size.x * _mapCanvasScale.x * 0.5f;
    const float halfH = size.y * _mapCanvasScale.y * 0.5f;
    const Vec3 c = mapBackground->transform().position();
    _mapMinX = c.x - halfW;
    _mapMaxX = c.x + halfW - 8;
    _mapMaxY = c.y + halfH;
    _mapMinY = c.y - halfH + 8;
  }
  _nodeMarkers.clear();
  _nodeMarkersScripts.clear();
  // Both lists grow together, so one index means the same object in each, which TestMarkers relies
  // on. Markers inactive now or made later are not in them.
  for (SceneObject* o : w.FindAllActiveWithTag(TagName::NodeMarker)) {
    _nodeMarkers.emplace_back(o->GetComponent<RectTransform>());
    _nodeMarkersScripts.emplace_back(o->GetComponent<MapMarkerScript>());
  }
  // The first marker's size stands for all of them. TestMarkers halves the doubled size, so a
  // marker 20 wide is hit up to 20 either side of its centre.
  if (!_nodeMarkers.empty() && _nodeMarkers[0]) {
    const Vec2 s = _nodeMarkers[0]->size();
    _nodeMarkerSize = {2 * s.x, 2 * s.y};
  }
  if (touchPad) {
    // OnFrame zeroes the pad's own area while the map is closed and needs this copy to restore it.
    padAreaMin_ = touchPad->areaMin;
    padAreaMax_ = touchPad->areaMax;
  }
}

float MapCursorMovement::CursorSpeed(float seconds) {
  // At 0.8 seconds the ramp is (0.8 - 0.4) / 0.8 = 0.5, which gives 162.5 units a second; from 1.2
  // seconds on it stays at 250.
  const float ramp = Clamp01((seconds - MAP_CURSOR_FINE_TIME) / MAP_CURSOR_RAMP_TIME);
  return LerpF(MAP_CURSOR_FINE_SPEED, MAP_CURSOR_SPEED, ramp);
}

// std::clamp requires each minimum to be no greater than its maximum, so keep the limits in that
// order.
void MapCursorMovement::MoveTo(Vec2 p) {
  transform().setPosition(
      {std::clamp(p.x, _mapMinX, _mapMaxX), std::clamp(p.y, _mapMinY, _mapMaxY), 0});
}

void MapCursorMovement::OnFrame() {
  const bool open = MapOpen();
  if (touchPad) {
    touchPad->areaMin = open ? padAreaMin_ : Vec2{};
    touchPad->areaMax = open ? padAreaMax_ : Vec2{};
  }
  if (open) {
    const float dt = world().time().deltaTime();
    const float ax = _player ? _player->GetAxis(ActionName::MapX) : 0;
    const float ay = _player ? _player->GetAxis(ActionName::MapY) : 0;
    const Vec3 c = transform().position();
    // A change of direction keeps the speed built up; one frame with both axes at zero starts
    // again from the fine speed.
    pushed_ = ax != 0 || ay != 0 ? pushed_ + dt : 0;
    const float speed = CursorSpeed(pushed_);
    MoveTo({c.x + dt * speed * ax, c.y + dt * speed * ay});
    // Touch comes after the axes, so an accepted finger position replaces their move in the same
    // frame.
    if (touchPad && touchPad->isTouched()) JumpCursor(*touchPad);
  }
  TestMarkers();
}

void MapCursorMovement::TestMarkers() {
  bool hit = false;
  if (cursorHitbox) {
    const Vec3 p = cursorHitbox->transform().position();
    const float hx = _nodeMarkerSize.x * 0.5f, hy = _nodeMarkerSize.y * 0.5f;
    for (std::size_t i = 0; i < _nodeMarkers.size(); ++i) {
      MapMarkerScript* script = _nodeMarkersScripts[i].get();
      if (!_nodeMarkers[i] || !script) continue;
      const Vec3 m = _nodeMarkers[i]->transform().position();
      if (m.x - hx <= p.x && p.x <= m.x + hx && m.y - hy <= p.y && p.y <= m.y + hy) {
        // Called again on every frame the cursor rests here, which keeps the coordinates text
        // current. The loop then stops, so the earlier marker wins where two hit boxes overlap.
        script->SelectMarker();
        hit = true;
        break;
      }
      // Deselecting clears the text that the markers share, so it is done only for a marker that
      // was selected.
      if (script->IsMarkerSelected) script->DeselectMarker();
    }
  }
  if (!locationText) return;
  if (hit) {
    locationText->setEnabled(false);
    return;
  }
  // With one of these points missing, the previous text is kept and still shown.
  if (cursorPoint && bottomLeft && topRight) {
    const Vec3 c = cursorPoint->transform().position();
    const Vec3 bl = bottomLeft->transform().position();
    const Vec3 tr = topRight->transform().position();
    locationText->text = Readout({c.x, c.y}, {bl.x, bl.y}, {tr.x, tr.y});
  }
  locationText->setEnabled(true);
}

std::string MapCursorMovement::Readout(Vec2 p, Vec2 bl, Vec2 tr) {
  const double rawX = 1000.0 * (p.x - bl.x) / (tr.x - bl.x);
  // Y is measured down from the top corner and turned over after rounding: a quarter of the way
  // down gives 250, then 1000 - 250 = 750. The corners must differ in both x and y, or these
  // divisions are by zero.
  const double rawY = 1000.0 * (p.y - tr.y) / (bl.y - tr.y);
  const int x = RoundHalfToEven(std::clamp(rawX, 0.0, 1000.0));
  const int y = 1000 - RoundHalfToEven(std::clamp(rawY, 0.0, 1000.0));
  return "X_" + std::to_string(x) + "\nY_" + std::to_string(y);
}

// The map panel is a screen canvas: its units are pixels divided by the canvas's scale, from
// the screen's centre.
Vec2 MapCursorMovement::ScreenToPanel(Vec2 pixels) const {
  Vec2 screen{1280, 720};
  if (services().input) screen = services().input->screenSize();
  float scale = 1;
  if (mapCanvas)
    if (const Canvas* canvas = mapCanvas->GetComponent<Canvas>()) scale = canvas->ScaleFor(screen);
  // Guards the division below. On a 1280 by 720 screen at scale 2, pixel (960, 360) becomes (160,
  // 0).
  if (scale <= 0) scale = 1;
  return {(pixels.x - screen.x / 2) / scale, (pixels.y - screen.y / 2) / scale};
}

void MapCursorMovement::JumpCursor(TouchPad& pad) {
  const Vec2 t = ScreenToPanel(pad.touchPosition());
  // Being past one minimum is enough: a touch left of the chart but above its bottom limit still
  // moves the cursor, clamped to the left edge.
  if (t.x > _mapMinX || t.y > _mapMinY) MoveTo(t);
}

// Unlike JumpCursor this ignores no point; one outside the chart lands on the nearest edge.
void MapCursorMovement::JumpCursorAlt(Vec2 pos) {
  MoveTo(ScreenToPanel(pos));
}

}  // namespace hadal

/*
 * Places a marker on the chart from a world position and keeps its selected and done looks.
 * Selection comes from the chart cursor, which calls SelectMarker and DeselectMarker as it tests
 * its hit point, while the physics step turns the done flag into the visible image. All markers
 * look up the same coordinates text by name, so it shows whatever the last of them wrote.
 */
#include "game/mission/MapMarkerScript.h"

#include "game/common/FindByName.h"
#include "game/common/GameNames.h"
#include "game/common/NumberFormat.h"
#include "platform/render/Terrain.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(MapMarkerScript);

void MapMarkerScript::Declare(Declaration<MapMarkerScript>& d) {
  d.field("IsMarkerSelected", &MapMarkerScript::IsMarkerSelected)
      .field("TheMap", &MapMarkerScript::TheMap)
      .field("plr", &MapMarkerScript::plr)
      .field("MyRect", &MapMarkerScript::MyRect)
      .field("IsPlayer", &MapMarkerScript::IsPlayer)
      .field("CoorText", &MapMarkerScript::CoorText)
      .field("MyCoors", &MapMarkerScript::MyCoors)
      .field("MyAngle", &MapMarkerScript::MyAngle)
      .field("MyCheck", &MapMarkerScript::MyCheck)
      .field("Status", &MapMarkerScript::Status)
      .field("MyImage", &MapMarkerScript::MyImage)
      .field("_selectedMarkerColor", &MapMarkerScript::_selectedMarkerColor)
      .field("_defaultMarkerColor", &MapMarkerScript::_defaultMarkerColor)
      .operation("SelectMarker", &MapMarkerScript::SelectMarker)
      .operation("DeselectMarker", &MapMarkerScript::DeselectMarker)
      .operation("SetCoorText", &MapMarkerScript::SetCoorText)
      .operation("SetStatus", &MapMarkerScript::SetStatus)
      .operation("CheckStatus", &MapMarkerScript::CheckStatus);
}

void MapMarkerScript::OnFirstFrame() {
  const World& w = world();
  // Only the sub's own marker looks up what it follows; a node's marker must be given it through
  // the field or SetMarkerSource.
  if (IsPlayer) plr = w.FindIncludingInactive(ObjectName::FakeSub);
  MyRect = object().GetComponent<RectTransform>();
  TheMap = FindComponentIncludingInactive<RectTransform>(w, ObjectName::MapBG);
  CoorText = FindComponentIncludingInactive<TextElement>(w, ObjectName::MapCoorsText);
  MyImage = object().GetComponent<Image>();
}

Vec2 MapMarkerScript::WorldToChart(Vec3 world, Vec3 terrainCorner, float terrainSize,
                                   float chartWidth) {
  // Chart units per world unit, used for both axes, so chart and terrain are taken as square. With
  // a terrain of 1000 and a chart of 500, k is 0.5, and a point 250 from the corner lands at 125 -
  // 250 = -125.
  const float k = chartWidth / terrainSize;
  return {(world.x - terrainCorner.x) * k - chartWidth / 2,
          (world.z - terrainCorner.z) * k - chartWidth / 2};
}

void MapMarkerScript::OnFrame() {
  const Terrain* terrain = Terrain::Active(world());
  // Leaves the marker where it was when something is absent, and keeps a zero terrain size out of
  // WorldToChart's division.
  if (!terrain || !plr || !TheMap || terrain->size.x <= 0) return;
  const Vec2 at = WorldToChart(plr->transform().position(), terrain->position(), terrain->size.x,
                               TheMap->size().x);
  transform().setLocalPosition({at.x, at.y, 0});
}

// The flag is polled here because the node manager sets Status directly when a picture is taken,
// without calling the marker.
void MapMarkerScript::OnPhysicsStep() {
  if (Status) {
    if (MyCheck) MyCheck->setEnabled(true);
    if (MyImage) MyImage->setEnabled(false);
  } else if (MyCheck) {
    MyCheck->setEnabled(false);
  }
}

// Must stay harmless to repeat, since the cursor calls it every frame it rests here. That
// repetition also clears the fix soon after the node becomes done.
void MapMarkerScript::SelectMarker() {
  IsMarkerSelected = true;
  if (MyImage) MyImage->color = _selectedMarkerColor;
  SetCoorText();
}

// Clears the shared text whichever marker wrote it, so a caller should deselect the old marker
// before selecting the next.
void MapMarkerScript::DeselectMarker() {
  IsMarkerSelected = false;
  if (MyImage) MyImage->color = _defaultMarkerColor;
  if (CoorText) CoorText->text.clear();
}

void MapMarkerScript::SetCoorText() {
  if (!CoorText) return;
  // A done node shows no fix; one written while it was still open goes with it.
  if (Status) {
    CoorText->text.clear();
    return;
  }
  // Coordinates (174, 150) and angle 10 give the three lines x_174, y_150 and a_010.
  CoorText->text = "x_" + FormatNumber(MyCoors.x, "000") + "\ny_" + FormatNumber(MyCoors.y, "000") +
                   "\na_" + FormatNumber(MyAngle, "000");
}

}  // namespace hadal

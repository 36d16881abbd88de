// One marker on the survey chart: a node's marker (made by the node) or the sub's own
// (`IsPlayer`). Every frame it places itself on the chart where the object it follows stands in
// the world. A node's marker also carries the node's done flag (`Status`): a done node shows
// its check mark instead of its own image, and resting the chart cursor on an open node shows
// the node's coordinates and heading.
#pragma once

#include "platform/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextElement.h"

namespace hadal {

class MapMarkerScript : public Component {
  HADAL_COMPONENT(MapMarkerScript)
 public:
  bool IsMarkerSelected = false;  // read-only from outside: the cursor rests on it
  Ref<RectTransform> TheMap;      // the chart, "MapBG"
  Ref<SceneObject> plr;           // what the marker follows: the node, or "FakeSub"
  Ref<RectTransform> MyRect;
  bool IsPlayer = false;
  Ref<TextElement> CoorText;  // "MapCoorsText"
  Vec2 MyCoors{};             // the node's world x and z
  float MyAngle = 0;          // the node's heading, degrees
  Ref<Image> MyCheck;
  bool Status = false;  // the node is done
  Ref<Image> MyImage;
  // Red, green and blue of 255 on the 0-to-1 scale: the renderer clamps them, so a selected
  // marker draws as white at three-quarter alpha.
  Color _selectedMarkerColor{255, 255, 255, 0.75f};
  Color _defaultMarkerColor{0, 0, 0, 0.75f};

  void SelectMarker();
  void DeselectMarker();
  void SetCoorText();
  void SetMarkerSource(SceneObject* g) { plr = g; }
  void SetStatus(bool b) { Status = b; }
  bool CheckStatus() const { return Status; }

  // Where a world point lands on a chart `chartWidth` wide that shows the terrain square from
  // `terrainCorner` (x, z) spanning `terrainSize`, in the chart's own frame (its centre at 0).
  static Vec2 WorldToChart(Vec3 world, Vec3 terrainCorner, float terrainSize, float chartWidth);

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

  static void Declare(Declaration<MapMarkerScript>& d);
};

}  // namespace hadal

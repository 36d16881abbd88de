// A survey node: the spot in the outside world where the sub must stop and photograph, and the
// heading it must face there. Its done flag lives on its map marker, which the node makes as
// soon as it is created, so that the node manager and everything that follows the node find
// the marker on their first frame.
#pragma once

#include "game/core/ISaveObject.h"
#include "game/core/SaveRecords.h"
#include "platform/SceneObject.h"

namespace hadal {

class MapMarkerScript;

class NodeScript : public Component, public ISaveObject {
  HADAL_COMPONENT(NodeScript)
 public:
  using NodeData = records::NodeScript::NodeData;

  TemplateRef MarkerTemplate;  // a UI element with a MapMarkerScript, tagged "NodeMarker"
  float PictureAngle = 0;      // degrees
  Ref<MapMarkerScript> MyMarker;
  NodeData MyData;

  void OnCreate() override;

  std::any SaveData() override;
  void LoadData(const std::any& dataIn) override;
  std::string MyID() const override;

  static void Declare(Declaration<NodeScript>& d);
};

}  // namespace hadal

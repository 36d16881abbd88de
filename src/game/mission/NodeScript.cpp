#include "game/mission/NodeScript.h"

#include "game/common/GameNames.h"
#include "game/core/PositionedId.h"
#include "game/mission/MapMarkerScript.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(NodeScript);

void NodeScript::Declare(Declaration<NodeScript>& d) {
  d.field("MarkerTemplate", &NodeScript::MarkerTemplate)
      .field("PictureAngle", &NodeScript::PictureAngle)
      .field("MyMarker", &NodeScript::MyMarker)
      .field("MyData", &NodeScript::MyData);
}

// A node with no template or no marker container is a broken scene; it then simply has no
// marker and the node manager skips it.
void NodeScript::OnCreate() {
  if (MarkerTemplate.name.empty()) return;
  World& w = world();
  SceneObject* wrapper = w.FindIncludingInactive(ObjectName::NodeMarkersWrapper);
  SceneObject& copy = w.Instantiate(MarkerTemplate, wrapper);
  MyMarker = copy.GetComponent<MapMarkerScript>();
  if (!MyMarker) return;
  MyMarker->SetMarkerSource(&object());
  const Vec3 p = transform().position();
  MyMarker->MyCoors = {p.x, p.z};
  MyMarker->MyAngle = PictureAngle;
}

std::any NodeScript::SaveData() {
  if (MyMarker) MyData.Did = MyMarker->Status;
  return MyData;
}

void NodeScript::LoadData(const std::any& dataIn) {
  MyData.Did = RecordCast<NodeData>(dataIn).Did;
  if (MyMarker) MyMarker->SetStatus(MyData.Did);
}

std::string NodeScript::MyID() const {
  return PositionedId(object());
}

}  // namespace hadal

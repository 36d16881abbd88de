#include "game/mission/NodeManagerScript.h"

#include <algorithm>
#include <cmath>

#include "game/common/FindByName.h"
#include "game/common/GameNames.h"
#include "game/events/MonsterModelTriggerScript.h"
#include "game/mission/MapMarkerScript.h"
#include "game/mission/NodeScript.h"
#include "game/sub/SubController.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(NodeManagerScript);

void NodeManagerScript::Declare(Declaration<NodeManagerScript>& d) {
  d.field("NodeLibrary", &NodeManagerScript::NodeLibrary)
      .field("PositionError", &NodeManagerScript::PositionError)
      .field("AngleError", &NodeManagerScript::AngleError)
      .field("Monster", &NodeManagerScript::Monster)
      .field("SMan", &NodeManagerScript::SMan)
      .operation("GetNodes", &NodeManagerScript::GetNodes)
      .operation("CheckNodes", &NodeManagerScript::CheckNodes)
      .operation("PictureTaken", &NodeManagerScript::PictureTaken)
      .operation("CheckForFinal", &NodeManagerScript::CheckForFinal);
}

void NodeManagerScript::OnFirstFrame() {
  GetNodes();
  SMan = FindComponentIncludingInactive<SubController>(world(), ObjectName::FakeSub);
  // The creature's trigger is another part of the scene; a scene that does not name it here
  // still gets it by its object's name.
  if (!Monster)
    Monster = FindComponentIncludingInactive<MonsterModelTriggerScript>(
        world(), ObjectName::MonsterModelTrigger);
}

void NodeManagerScript::OnFrame() {
  if (!SMan) return;
  const Vec3 p = SMan->transform().position();
  CheckForFinal({p.x, p.z});
}

void NodeManagerScript::GetNodes() {
  const std::vector<SceneObject*> found = world().FindAllActiveWithTag(TagName::Node);
  // A node without a marker leaves an empty slot, so the indexes keep to the tag search's order;
  // code that reads the list has to test each slot.
  NodeLibrary.assign(found.size(), Ref<MapMarkerScript>());
  for (std::size_t i = 0; i < found.size(); ++i)
    if (const NodeScript* node = found[i]->GetComponent<NodeScript>())
      NodeLibrary[i] = node->MyMarker;
}

// Done nodes still take a picture (the first in the library wins where two overlap), but only
// open ones explain a miss: a done node has nothing left to ask of the pilot.
NodeManagerScript::Judgement NodeManagerScript::Judge(Vec2 pos, float a) const {
  Judgement j;
  float nearest = 0;
  for (std::size_t i = 0; i < NodeLibrary.size(); ++i) {
    const MapMarkerScript* m = NodeLibrary[i].get();
    if (!m) continue;
    const float d = (m->MyCoors - pos).length();
    if (d <= PositionError && std::fabs(m->MyAngle - a) <= AngleError + kAngleSlack) {
      j.node = static_cast<int>(i);
      return j;
    }
    if (!m->Status && (j.nearest == 0 || d < nearest)) {
      j.nearest = static_cast<int>(i) + 1;
      j.tooFar = d > PositionError;
      nearest = d;
    }
  }
  return j;
}

NodeManagerScript::Judgement NodeManagerScript::TakePicture(Vec2 pos, float a) {
  const Judgement j = Judge(pos, a);
  if (j.node < 0) return j;
  if (MapMarkerScript* m = NodeLibrary[static_cast<std::size_t>(j.node)].get()) m->Status = true;
  const bool allDone = std::all_of(NodeLibrary.begin(), NodeLibrary.end(),
                                   [](const Ref<MapMarkerScript>& n) { return !n || n->Status; });
  if (allDone && Monster) Monster->CallToPort();
  return j;
}

// With no node at all there is nothing to close in on: nothing is armed.
void NodeManagerScript::CheckForFinal(Vec2 pos) {
  if (NodeLibrary.empty()) return;
  int open = 0;
  std::size_t last = 0;
  for (std::size_t i = 0; i < NodeLibrary.size(); ++i) {
    const MapMarkerScript* m = NodeLibrary[i].get();
    if (m && !m->Status) {
      ++open;
      last = i;
    }
  }
  // With two or more open nodes it is too early. With exactly one, `last` holds its index: for
  // done, open, done it is 1.
  if (open >= 2) return;
  const MapMarkerScript* m = NodeLibrary[last].get();
  if (!m || !Monster) return;
  // Distance alone decides here, not heading, and the flag is never cleared in this class.
  if ((m->MyCoors - pos).length() <= PositionError) Monster->DoActivate = true;
}

}  // namespace hadal

#include "game/core/CheckpointTriggerScript.h"

#include "game/common/GameNames.h"
#include "game/core/PositionedId.h"
#include "game/core/SaveLoadManagerScript.h"
#include "game/sub/SubController.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(CheckpointTriggerScript);

void CheckpointTriggerScript::Declare(Declaration<CheckpointTriggerScript>& d) {
  d.field("MyData", &CheckpointTriggerScript::MyData)
      .field("Save", &CheckpointTriggerScript::Save)
      .field("SaveDelay", &CheckpointTriggerScript::SaveDelay);
}

void CheckpointTriggerScript::OnFirstFrame() {
  MyData.Did = false;
  if (SceneObject* manager = world().FindActive(ObjectName::GameManager))
    Save = manager->GetComponent<SaveLoadManagerScript>();
}

void CheckpointTriggerScript::OnFrame() {
  SaveDelay -= world().time().deltaTime();
  if (SaveDelay < 0) SaveDelay = 0;
}

// The checkpoint's position goes into the sub before the save, so the record holds this
// checkpoint's x and z with the sub's own height and heading.
void CheckpointTriggerScript::OnTriggerEntered(Collider& other) {
  SceneObject& entering = other.object();
  if (entering.tag() != TagName::FakeSub || MyData.Did || SaveDelay > 0) return;
  MyData.Did = true;
  if (auto* sub = entering.GetComponent<SubController>())
    sub->LastCheckpointPosition = transform().position();
  if (Save) Save->ActivateCheckpoint();
}

std::string CheckpointTriggerScript::MyID() const {
  return PositionedId(object());
}

}  // namespace hadal

// A checkpoint volume in the outside world. The first time the sub enters it after the scene's
// first SaveDelay seconds, it becomes the sub's last checkpoint and the game is saved. Its own
// record is never saved, so every checkpoint is armed again whenever the scene loads.
#pragma once

#include "game/core/SaveRecords.h"
#include "platform/SceneObject.h"

namespace hadal {

class SaveLoadManagerScript;

class CheckpointTriggerScript : public Component {
  HADAL_COMPONENT(CheckpointTriggerScript)
 public:
  using CheckpointTriggerData = records::CheckpointTriggerScript::CheckpointTriggerData;

  CheckpointTriggerData MyData;
  Ref<SaveLoadManagerScript> Save;
  float SaveDelay = 1;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnTriggerEntered(Collider& other) override;

  // Record operations of the save-object kind; this component is not visited by saves.
  std::any SaveData() { return MyData; }
  void LoadData(const std::any& dataIn) { MyData = RecordCast<CheckpointTriggerData>(dataIn); }
  std::string MyID() const;

  static void Declare(Declaration<CheckpointTriggerScript>& d);
};

}  // namespace hadal

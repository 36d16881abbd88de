// The cabin lighting: main light until the creature's attack, emergency light for the rest of the
// game (kept across a checkpoint load). Its save ID is positioned: name plus world position.
#pragma once

#include "game/core/ISaveObject.h"
#include "game/core/SaveRecords.h"
#include "platform/SceneObject.h"

namespace hadal {

class Material;
class MeshRenderer;

class LightControlScript : public Component, public ISaveObject {
  HADAL_COMPONENT(LightControlScript)
 public:
  using LightControlData = records::LightControlScript::LightControlData;

  Ref<Material> EmergencyMat;
  Ref<SceneObject> MainLight;
  Ref<MeshRenderer> Bulb;
  Ref<SceneObject> EmergencyLight;

  void OnFirstFrame() override { MyData.LightOff = false; }
  void OnPhysicsStep() override;
  // Switches to emergency lighting from the next physics step on; there is no way back.
  void Activate() { MyData.LightOff = true; }
  bool LightOff() const { return MyData.LightOff; }

  std::any SaveData() override { return MyData; }
  void LoadData(const std::any& dataIn) override;
  std::string MyID() const override;

  static void Declare(Declaration<LightControlScript>& d);

 private:
  LightControlData MyData;
};

}  // namespace hadal

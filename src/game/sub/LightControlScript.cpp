/*
 * Holds the cabin in emergency lighting once a saved flag is set. Activate and LoadData only
 * change the flag; OnPhysicsStep applies it to the lights and the bulb.
 */
#include "game/sub/LightControlScript.h"

#include "game/core/PositionedId.h"
#include "platform/render/MeshRenderer.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(LightControlScript);

void LightControlScript::Declare(Declaration<LightControlScript>& d) {
  d.field("MyData", &LightControlScript::MyData)
      .field("EmergencyMat", &LightControlScript::EmergencyMat)
      .field("MainLight", &LightControlScript::MainLight)
      .field("Bulb", &LightControlScript::Bulb)
      .field("EmergencyLight", &LightControlScript::EmergencyLight)
      .operation("Activate", &LightControlScript::Activate)
      .operation("SaveData", &LightControlScript::SaveData)
      .operation("LoadData", &LightControlScript::LoadData);
}

// While the normal lighting stands nothing is touched: the scene's own state is the normal one.
void LightControlScript::OnPhysicsStep() {
  if (!MyData.LightOff) return;
  // Applied again at every step, so a loaded flag takes effect like a fresh one; the activeSelf
  // tests skip objects already in the right state.
  if (MainLight && MainLight->activeSelf()) MainLight->SetActive(false);
  if (EmergencyLight && !EmergencyLight->activeSelf()) EmergencyLight->SetActive(true);
  if (Bulb) Bulb->setMaterial(EmergencyMat.get());
}

void LightControlScript::LoadData(const std::any& dataIn) {
  // Has to come after OnFirstFrame, which clears the flag.
  MyData = RecordCast<LightControlData>(dataIn);
}

// Moving or renaming the object changes the ID its state is saved under.
std::string LightControlScript::MyID() const {
  return PositionedId(object());
}

}  // namespace hadal

/*
 * Slides a gauge needle along its local y axis by a saved fraction. IncreaseLerp and LoadData only
 * change the fraction; OnPhysicsStep moves the needle.
 */
#include "game/sub/DepthMeterScript.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(DepthMeterScript);

void DepthMeterScript::Declare(Declaration<DepthMeterScript>& d) {
  d.field("MyData", &DepthMeterScript::MyData)
      .field("Positions", &DepthMeterScript::Positions)
      .field("Indicator", &DepthMeterScript::Indicator)
      .operation("IncreaseLerp", &DepthMeterScript::IncreaseLerp)
      .operation("SaveData", &DepthMeterScript::SaveData)
      .operation("LoadData", &DepthMeterScript::LoadData);
}

void DepthMeterScript::IncreaseLerp(float f) {
  // Clamping discards any excess: 0.9 plus 0.3 stores 1, so a later -0.1 gives 0.9.
  MyData.CurrentLerp = Clamp01(MyData.CurrentLerp + f);
}

void DepthMeterScript::OnPhysicsStep() {
  if (!Indicator) return;
  Transform& needle = Indicator->transform();
  const Vec3 p = needle.localPosition();
  // Clamped again because LoadData stores the fraction as it comes.
  needle.setLocalPosition({p.x, LerpF(Positions.x, Positions.y, Clamp01(MyData.CurrentLerp)), p.z});
}

// The needle follows at the next physics step.
void DepthMeterScript::LoadData(const std::any& dataIn) {
  MyData = RecordCast<DepthData>(dataIn);
}

}  // namespace hadal

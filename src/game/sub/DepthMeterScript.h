// The depth gauge: a needle that slides between two local heights as a fraction from 0 to 1
// grows. The opening sequence raises the fraction while the sub descends.
#pragma once

#include "game/core/ISaveObject.h"
#include "game/core/SaveRecords.h"
#include "platform/SceneObject.h"

namespace hadal {

class DepthMeterScript : public Component, public ISaveObject {
  HADAL_COMPONENT(DepthMeterScript)
 public:
  using DepthData = records::DepthMeterScript::DepthData;

  // The needle's local height at fraction 0 (x) and at fraction 1 (y).
  Vec2 Positions{};
  Ref<SceneObject> Indicator;

  void OnFirstFrame() override { MyData.CurrentLerp = 0; }
  void OnPhysicsStep() override;
  // Adds f to the fraction, kept within 0..1.
  void IncreaseLerp(float f);
  float CurrentLerp() const { return MyData.CurrentLerp; }

  std::any SaveData() override { return MyData; }
  void LoadData(const std::any& dataIn) override;
  std::string MyID() const override { return "Depth_Meter"; }

  static void Declare(Declaration<DepthMeterScript>& d);

 private:
  DepthData MyData;
};

}  // namespace hadal

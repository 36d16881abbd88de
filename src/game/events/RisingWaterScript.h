// Water in the cabin: the surface (this object) rises at a steady speed to one of its goal
// heights when a trigger lets it in, and stays there until the next. It has no record: a
// continued game starts with the water at its scene height.
#pragma once

#include <vector>

#include "platform/SceneObject.h"

namespace hadal {

class RisingWaterScript : public Component {
  HADAL_COMPONENT(RisingWaterScript)
 public:
  std::vector<float> Goals;  // world heights of the surface, by goal number
  int CurrentGoal = 0;
  bool Move = false;
  float MoveSpeed = 0;  // world units per second

  void TriggerWater(int Goal);
  void OnFrame() override;

  static void Declare(Declaration<RisingWaterScript>& d);
};

}  // namespace hadal

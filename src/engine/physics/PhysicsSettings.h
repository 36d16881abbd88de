// The project's physics settings (assets/physics.json):
//   {"queriesHitTriggers": true, "gravity": [0, -9.81, 0], "ignoredLayerPairs": [[2, 9]]}
// Every pair of layers collides unless it is listed; queries report trigger volumes unless
// "queriesHitTriggers" is false. A missing or broken file gives one log line and the defaults.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/Math.h"
#include "platform/Value.h"

namespace hadal {

class ILog;

struct PhysicsSettings {
  bool queriesHitTriggers = true;
  Vec3 gravity{0, -9.81f, 0};
  // Bit b of collides[a]: layers a and b meet. Kept symmetric.
  std::array<std::uint32_t, 32> collides = AllCollide();

  bool LayersCollide(int a, int b) const;
  void SetLayersCollide(int a, int b, bool collide);

  // Throws std::runtime_error saying what is wrong.
  static PhysicsSettings FromValue(const Value& doc);
  static PhysicsSettings Load(const std::string& path, ILog* log);

 private:
  static std::array<std::uint32_t, 32> AllCollide() {
    std::array<std::uint32_t, 32> a{};
    a.fill(0xFFFFFFFFu);
    return a;
  }
};

}  // namespace hadal

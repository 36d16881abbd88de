// "Steam_Manager": the cabin's steam vents. A vent bursts once, shows its steam and plays its
// burst, and stays open for the rest of the run. Which vents have burst is saved, but a
// continued game shows no steam: only a burst shows it.
#pragma once

#include <vector>

#include "game/core/ISaveObject.h"
#include "game/core/SaveRecords.h"
#include "platform/SceneObject.h"

namespace hadal {

class AudioSource;

class SteamEffectManager : public Component, public ISaveObject {
  HADAL_COMPONENT(SteamEffectManager)
 public:
  using SteamManagerData = records::SteamEffectManager::SteamManagerData;

  SteamManagerData MyData;              // Active: one flag per vent, true once burst
  std::vector<Ref<SceneObject>> Steam;  // each vent's steam, hidden at scene start
  std::vector<Ref<AudioSource>> Burst;  // each vent's burst sound

  void OnFirstFrame() override;
  // Bursts vent i. A flag array loaded from an older level may be shorter than the vent list;
  // it grows to the list's length first, so the flag lands where the next save finds it. A
  // number outside the vent list changes nothing and is logged.
  void ActivateSteam(int i);

  std::any SaveData() override { return MyData; }
  void LoadData(const std::any& dataIn) override;
  std::string MyID() const override { return "Steam_Manager"; }

  static void Declare(Declaration<SteamEffectManager>& d);
};

}  // namespace hadal

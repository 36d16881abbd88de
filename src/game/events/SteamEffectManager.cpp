#include "game/events/SteamEffectManager.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(SteamEffectManager);

void SteamEffectManager::Declare(Declaration<SteamEffectManager>& d) {
  d.field("MyData", &SteamEffectManager::MyData)
      .field("Steam", &SteamEffectManager::Steam)
      .field("Burst", &SteamEffectManager::Burst)
      .operation("ActivateSteam", &SteamEffectManager::ActivateSteam);
}

void SteamEffectManager::OnFirstFrame() {
  MyData.Active.assign(Steam.size(), false);
}

// A vent number outside the vent list is a mistake of the scene and does nothing.
void SteamEffectManager::ActivateSteam(int i) {
  if (i < 0) return;
  const auto vent = static_cast<std::size_t>(i);
  if (MyData.Active.size() <= vent) MyData.Active.resize(std::max(Steam.size(), vent + 1), false);
  MyData.Active[vent] = true;
  if (vent < Steam.size() && Steam[vent]) Steam[vent]->SetActive(true);
  if (vent < Burst.size() && Burst[vent]) Burst[vent]->Play();
}

// The loaded flags are taken whatever their length; nothing is shown again.
void SteamEffectManager::LoadData(const std::any& dataIn) {
  MyData = RecordCast<SteamManagerData>(dataIn);
}

}  // namespace hadal

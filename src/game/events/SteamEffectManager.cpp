#include "game/events/SteamEffectManager.h"

#include <string>

#include "platform/Log.h"
#include "platform/Services.h"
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

// A vent number outside the vent list is a mistake of the scene: it does nothing, so the saved
// flags stay one per vent, and the log says which trigger to look at.
void SteamEffectManager::ActivateSteam(int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= Steam.size()) {
    if (ILog* log = services().log)
      log->Write(LogLevel::Warning, "steam: no vent " + std::to_string(i) + " in a list of " +
                                        std::to_string(Steam.size()) + "; nothing bursts");
    return;
  }
  const auto vent = static_cast<std::size_t>(i);
  if (MyData.Active.size() < Steam.size()) MyData.Active.resize(Steam.size(), false);
  MyData.Active[vent] = true;
  if (Steam[vent]) Steam[vent]->SetActive(true);
  if (vent < Burst.size() && Burst[vent]) Burst[vent]->Play();
}

// The loaded flags are taken whatever their length; nothing is shown again.
void SteamEffectManager::LoadData(const std::any& dataIn) {
  MyData = RecordCast<SteamManagerData>(dataIn);
}

}  // namespace hadal

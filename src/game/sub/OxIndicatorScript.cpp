#include "game/sub/OxIndicatorScript.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(OxIndicatorScript);

void OxIndicatorScript::Declare(Declaration<OxIndicatorScript>& d) {
  d.field("Indicators", &OxIndicatorScript::Indicators)
      .field("Mats", &OxIndicatorScript::Mats)
      .field("Sound", &OxIndicatorScript::Sound)
      .field("Rends", &OxIndicatorScript::Rends)
      .field("OffMat", &OxIndicatorScript::OffMat)
      .field("MyData", &OxIndicatorScript::MyData)
      .operation("DecreaseIndicator", &OxIndicatorScript::DecreaseIndicator)
      .operation("SetIndicator", &OxIndicatorScript::SetIndicator)
      .operation("SaveData", &OxIndicatorScript::SaveData)
      .operation("LoadData", &OxIndicatorScript::LoadData);
}

// The other lamps keep the materials the scene gave them, and nothing beeps.
void OxIndicatorScript::OnFirstFrame() {
  MyData.CurrentIndicator = kTopLevel;
  Rends.clear();
  for (const auto& lamp : Indicators)
    Rends.emplace_back(lamp ? lamp->GetComponent<MeshRenderer>() : nullptr);
  if (static_cast<std::size_t>(kTopLevel) < Mats.size()) SetLamp(kTopLevel, Mats[kTopLevel].get());
}

void OxIndicatorScript::StepDown() {
  MyData.CurrentIndicator = std::max(MyData.CurrentIndicator - 1, 0);
  ShowLevel();
  if (Sound) Sound->Play();
}

void OxIndicatorScript::ShowLevel() {
  for (std::size_t i = 0; i < Rends.size(); ++i) SetLamp(i, OffMat.get());
  const auto level = static_cast<std::size_t>(MyData.CurrentIndicator);
  if (level < Mats.size()) SetLamp(level, Mats[level].get());
}

void OxIndicatorScript::SetLamp(std::size_t index, Material* material) {
  if (index < Rends.size() && Rends[index]) Rends[index]->setMaterial(material);
}

// A stored level outside the lamps can only come from a damaged file; it is clamped into range
// so that exactly one lamp is lit.
void OxIndicatorScript::LoadData(const std::any& dataIn) {
  MyData = RecordCast<OxData>(dataIn);
  const int top = static_cast<int>(std::max<std::size_t>(Rends.size(), 1)) - 1;
  MyData.CurrentIndicator = std::clamp(MyData.CurrentIndicator, 0, top);
  ShowLevel();
}

}  // namespace hadal

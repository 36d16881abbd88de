// "OxygenIndicator": the oxygen gauge, a row of lamps of which exactly one is lit, each level in
// its own colour. Oxygen events step it down one level at a time; only a load raises it.
#pragma once

#include <vector>

#include "game/core/ISaveObject.h"
#include "game/core/SaveRecords.h"
#include "platform/SceneObject.h"

namespace hadal {

class AudioSource;
class Material;
class MeshRenderer;

class OxIndicatorScript : public Component, public ISaveObject {
  HADAL_COMPONENT(OxIndicatorScript)
 public:
  using OxData = records::OxIndicatorScript::OxData;

  static constexpr int kTopLevel = 3;

  std::vector<Ref<SceneObject>> Indicators;  // index 0 is the lowest level
  std::vector<Ref<Material>> Mats;           // the lit material of each level
  Ref<AudioSource> Sound;
  Ref<Material> OffMat;

  void OnFirstFrame() override;
  // Both step the level down by one (not below 0) and show it with the sound.
  void DecreaseIndicator() { StepDown(); }
  void SetIndicator() { StepDown(); }
  int CurrentIndicator() const { return MyData.CurrentIndicator; }

  std::any SaveData() override { return MyData; }
  void LoadData(const std::any& dataIn) override;
  std::string MyID() const override { return "Oxygen_Indicator"; }

  static void Declare(Declaration<OxIndicatorScript>& d);

 private:
  void StepDown();
  void ShowLevel();
  void SetLamp(std::size_t index, Material* material);

  std::vector<Ref<MeshRenderer>> Rends;
  OxData MyData;
};

}  // namespace hadal

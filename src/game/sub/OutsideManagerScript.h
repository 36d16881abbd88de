// The opening of a game, seen from the cabin: while a fraction runs from 0 to 1 the outside tint
// follows a gradient; when it reaches 1 the hatch slides shut, with its sound played once per
// game. Saved, so a game continued after that starts with the hatch shut and no sound.
#pragma once

#include "game/core/ISaveObject.h"
#include "game/core/SaveRecords.h"
#include "platform/SceneObject.h"
#include "platform/render/Gradient.h"

namespace hadal {

class AudioSource;
class Material;

class OutsideManagerScript : public Component, public ISaveObject {
  HADAL_COMPONENT(OutsideManagerScript)
 public:
  using OutsideData = records::OutsideManagerScript::OutsideData;

  // Marks the closing as begun, so the sound plays only once.
  static constexpr float kHatchStarted = 0.01f;

  Gradient AmbientTint;
  Ref<Material> AmbientMat;
  float LerpSpeed = 0;
  float HatchOpenY = 0;
  float HatchClosedY = 0;
  float HatchCloseSpeed = 0;
  Ref<SceneObject> Hatch;
  Ref<AudioSource> HatchCloseSound;

  void OnFirstFrame() override { Lerp = 0; }
  void OnFrame() override;

  std::any SaveData() override;
  void LoadData(const std::any& dataIn) override;
  std::string MyID() const override { return "Outside_Manager"; }

  static void Declare(Declaration<OutsideManagerScript>& d);

 private:
  void CloseHatch(float dt);

  float Lerp = 0;
  float HatchLerp = 0;
  OutsideData MyData;
};

}  // namespace hadal

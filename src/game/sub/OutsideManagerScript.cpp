/*
 * Runs two fractions one after the other: Lerp advances each frame and picks the tint, and once it
 * has reached 1 HatchLerp starts to carry the hatch between its two heights. SaveData stores both
 * fractions and LoadData puts them back. A load has to come after OnFirstFrame, which sets Lerp to
 * 0.
 */
#include "game/sub/OutsideManagerScript.h"

#include <algorithm>

#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Material.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(OutsideManagerScript);

void OutsideManagerScript::Declare(Declaration<OutsideManagerScript>& d) {
  d.field("AmbientTint", &OutsideManagerScript::AmbientTint)
      .field("AmbientMat", &OutsideManagerScript::AmbientMat)
      .field("LerpSpeed", &OutsideManagerScript::LerpSpeed)
      .field("Lerp", &OutsideManagerScript::Lerp)
      .field("HatchOpenY", &OutsideManagerScript::HatchOpenY)
      .field("HatchClosedY", &OutsideManagerScript::HatchClosedY)
      .field("HatchCloseSpeed", &OutsideManagerScript::HatchCloseSpeed)
      .field("HatchLerp", &OutsideManagerScript::HatchLerp)
      .field("Hatch", &OutsideManagerScript::Hatch)
      .field("HatchCloseSound", &OutsideManagerScript::HatchCloseSound)
      .field("MyData", &OutsideManagerScript::MyData)
      .operation("SaveData", &OutsideManagerScript::SaveData)
      .operation("LoadData", &OutsideManagerScript::LoadData);
}

void OutsideManagerScript::OnFrame() {
  const float dt = world().time().deltaTime();
  Lerp += dt * LerpSpeed;
  if (Lerp >= 1) {
    Lerp = 1;
    CloseHatch(dt);
  }
  if (AmbientMat) AmbientMat->SetColor("_Color", AmbientTint.Evaluate(Lerp));
}

// Once shut, the hatch keeps being placed at its closed height every frame.
void OutsideManagerScript::CloseHatch(float dt) {
  // Exactly 0 means the closing has not begun. Moving to kHatchStarted makes this test fail from
  // the next frame on, even if the speed is 0, and a loaded value above 0 skips the sound in the
  // same way.
  if (HatchLerp == 0) {
    if (HatchCloseSound) HatchCloseSound->Play();
    HatchLerp = kHatchStarted;
  }
  // With a speed of 0.5 and a frame of 0.02 s the fraction goes from 0.01 to 0.02; the limit of 1
  // ends the slide.
  HatchLerp = std::min(HatchLerp + dt * HatchCloseSpeed, 1.0f);
  if (!Hatch) return;
  Transform& t = Hatch->transform();
  const Vec3 p = t.position();
  t.setPosition({p.x, LerpF(HatchOpenY, HatchClosedY, Clamp01(HatchLerp)), p.z});
}

std::any OutsideManagerScript::SaveData() {
  MyData.Lerp = Lerp;
  MyData.HatchLerp = HatchLerp;
  return MyData;
}

void OutsideManagerScript::LoadData(const std::any& dataIn) {
  MyData = RecordCast<OutsideData>(dataIn);
  Lerp = MyData.Lerp;
  HatchLerp = MyData.HatchLerp;
}

}  // namespace hadal

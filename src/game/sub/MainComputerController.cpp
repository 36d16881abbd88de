#include "game/sub/MainComputerController.h"

#include "game/common/GameNames.h"
#include "game/common/NumberFormat.h"
#include "game/mission/NodeManagerScript.h"
#include "game/sub/PhotoLogScript.h"
#include "game/sub/SubController.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/TextElement.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(MainComputerController);

void MainComputerController::Declare(Declaration<MainComputerController>& d) {
  d.field("TargetMat", &MainComputerController::TargetMat)
      .field("RenderTex", &MainComputerController::RenderTex)
      .field("RotationAmount", &MainComputerController::RotationAmount)
      .field("CameraPole", &MainComputerController::CameraPole)
      .field("Camera", &MainComputerController::Camera)
      .field("DefaultTex", &MainComputerController::DefaultTex)
      .field("HorCoors", &MainComputerController::HorCoors)
      .field("VertCoors", &MainComputerController::VertCoors)
      .field("PictureDelay", &MainComputerController::PictureDelay)
      .field("TakePictureSound", &MainComputerController::TakePictureSound)
      .field("NMan", &MainComputerController::NMan)
      .field("SMan", &MainComputerController::SMan)
      .field("VisualAnimator", &MainComputerController::VisualAnimator)
      .field("PictureDelayTimer", &MainComputerController::PictureDelayTimer)
      .field("TakingPicture", &MainComputerController::TakingPicture)
      .field("MyData", &MainComputerController::MyData)
      .field("PhotoLog", &MainComputerController::PhotoLog)
      .field("LoggedSound", &MainComputerController::LoggedSound)
      .field("MissedSound", &MainComputerController::MissedSound)
      .operation("TakePicture", &MainComputerController::TakePicture)
      .operation("RotateCam", &MainComputerController::RotateCam)
      .operation("SetCRTTexture", &MainComputerController::SetCRTTexture)
      .operation("ResetScreen", &MainComputerController::ResetScreen)
      .operation("SaveData", &MainComputerController::SaveData)
      .operation("LoadData", &MainComputerController::LoadData);
}

void MainComputerController::OnFirstFrame() {
  if (SceneObject* nodes = world().FindActive(ObjectName::NodeManager))
    NMan = nodes->GetComponent<NodeManagerScript>();
  if (SceneObject* sub = world().FindActive(ObjectName::FakeSub))
    SMan = sub->GetComponent<SubController>();
  if (Camera) Camera->SetActive(false);
  SetCRTTexture(DefaultTex);
}

void MainComputerController::OnFrame() {
  // The tilt is held whatever a pan button or a load wrote.
  MyData.HorRot = kHeldTilt;
  if (Camera) {
    const Vec3 e = Camera->transform().localEulerAngles();
    Camera->transform().setLocalEulerAngles({MyData.HorRot, e.y, e.z});
  }
  if (CameraPole) {
    const Vec3 e = CameraPole->transform().localEulerAngles();
    CameraPole->transform().setLocalEulerAngles({e.x, MyData.VertRot, e.z});
  }
  if (TakingPicture) {
    PictureDelayTimer += world().time().deltaTime();
    if (PictureDelayTimer >= PictureDelay) CompletePicture();
  }
}

// The readouts label the angles by screen axis: the tilt as "y - ", the pan as "x - ".
void MainComputerController::OnPhysicsStep() {
  if (HorCoors) HorCoors->text = "y - " + FormatNumber(-MyData.HorRot, "000");
  if (VertCoors) VertCoors->text = "x - " + FormatNumber(MyData.VertRot, "000");
}

void MainComputerController::TakePicture() {
  if (TakingPicture) return;
  if (VisualAnimator) VisualAnimator->SetTrigger(ClipName::Push);
  if (Camera) Camera->SetActive(true);
  PictureDelayTimer = 0;
  SetCRTTexture(DefaultTex);
  if (TakePictureSound) TakePictureSound->Play();
  TakingPicture = true;
}

// The picture is the camera's last frame before completion, so it shows the pole's pan at this
// moment. The node check sees only the sub's position and heading, never the pan.
void MainComputerController::CompletePicture() {
  if (RenderTex) SetCRTTexture(toTexture2D(*RenderTex));
  PictureDelayTimer = 0;
  TakingPicture = false;
  if (SMan) {
    const Transform& sub = SMan->transform();
    const Vec3 p = sub.position();
    const Vec2 where{p.x, p.z};
    const float heading = sub.localEulerAngles().y;
    const NodeManagerScript::Judgement verdict =
        NMan ? NMan->TakePicture(where, heading) : NodeManagerScript::Judgement{};
    const bool completed = verdict.node >= 0;
    if (PhotoLog && !completed && NMan)
      PhotoLog->RecordMiss(where, heading, verdict.nearest, verdict.tooFar);
    else if (PhotoLog)
      PhotoLog->Record(where, heading, completed);
    // Each tone carries its own caption beside it in the scene, as every captioned sound does.
    if (AudioSource* sound = (completed ? LoggedSound : MissedSound).get()) sound->Play();
  }
  if (Camera) Camera->SetActive(false);
  CheckEye();
}

// Runs after the node report, so one picture can both tick off a node and set off the attack.
void MainComputerController::CheckEye() {
  if (!SMan || !SMan->DoingEye || !SMan->CheckEyeAngle()) return;
  SMan->DoingEye = false;
  SMan->SetMonsterAttack();
}

Texture MainComputerController::toTexture2D(RenderTexture& rt) {
  return rt.CopyToTexture();
}

// Exactly 360 stays 360; the z component is not used.
void MainComputerController::RotateCam(Vec3 amount) {
  SetCRTTexture(DefaultTex);
  MyData.HorRot = Clamp(MyData.HorRot + amount.x, -90.0f, 90.0f);
  float pan = MyData.VertRot + amount.y;
  if (pan > 360) pan -= 360;
  if (pan < 0) pan += 360;
  MyData.VertRot = pan;
}

// The monitor's material both shows the picture and glows with it, so the screen reads in a dark
// cabin. Whatever picture this replaces is released once nothing else holds it.
void MainComputerController::SetCRTTexture(Texture tex) {
  if (!TargetMat) return;
  TargetMat->SetTexture("_MainTex", tex);
  TargetMat->SetTexture("_EmissionMap", std::move(tex));
}

void MainComputerController::LoadData(const std::any& dataIn) {
  MyData = RecordCast<MainComputerData>(dataIn);
}

}  // namespace hadal

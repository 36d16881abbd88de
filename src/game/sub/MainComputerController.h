// "MainComputer": the external camera and the cabin monitor. The shutter switches the camera on
// for PictureDelay seconds; its last frame is then copied into a new texture, shown on the
// monitor and reported to the node check with the sub's position and heading. Pan buttons turn
// the camera pole; the tilt is held at 5 degrees. Steering, panning, a new picture and the
// creature's attack put the idle picture back, so a photograph stays only while the sub rests.
#pragma once

#include <string>

#include "game/core/ISaveObject.h"
#include "game/core/SaveRecords.h"
#include "platform/SceneObject.h"
#include "platform/render/Texture.h"

namespace hadal {

class Animator;
class AudioSource;
class Material;
class NodeManagerScript;
class PhotoLogScript;
class RenderTexture;
class SubController;
class TextElement;

class MainComputerController : public Component, public ISaveObject {
  HADAL_COMPONENT(MainComputerController)
 public:
  using MainComputerData = records::MainComputerController::MainComputerData;

  static constexpr float kHeldTilt = 5;

  Ref<Material> TargetMat;
  Ref<RenderTexture> RenderTex;
  float RotationAmount = 0;
  Ref<SceneObject> CameraPole;
  Ref<SceneObject> Camera;
  Texture DefaultTex;
  Ref<TextElement> HorCoors;
  Ref<TextElement> VertCoors;
  float PictureDelay = 0;
  Ref<AudioSource> TakePictureSound;
  Ref<Animator> VisualAnimator;
  // What the cabin says once the picture is in: it ticked off a node, or it did not. Their
  // captions are the sounds' own (a SoundCaption beside each).
  Ref<AudioSource> LoggedSound;
  Ref<AudioSource> MissedSound;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

  void TakePicture();
  // Pans by amount.y (wrapping into 0..360) and tilts by amount.x (clamped to +-90).
  void RotateCam(Vec3 amount);
  // A new texture holding what the render target shows now, copied on the device.
  Texture toTexture2D(RenderTexture& rt);
  void SetCRTTexture(Texture tex);
  void ResetScreen() { SetCRTTexture(DefaultTex); }

  std::any SaveData() override { return MyData; }
  void LoadData(const std::any& dataIn) override;
  std::string MyID() const override { return "Main_Computer"; }

  static void Declare(Declaration<MainComputerController>& d);

 private:
  void CompletePicture();
  void CheckEye();

  Ref<NodeManagerScript> NMan;
  Ref<PhotoLogScript> PhotoLog;  // every delivered picture is logged here, if set
  Ref<SubController> SMan;
  float PictureDelayTimer = 0;
  bool TakingPicture = false;
  MainComputerData MyData;
};

}  // namespace hadal

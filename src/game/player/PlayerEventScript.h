// The opening of the game scene, on "PlayerEventManager": the radio message and the first
// music start, the depth meter shows the descent while the player is held still for the
// opening pause, and then a tutorial hint stays up until both the map and the briefing have
// been opened once. Its flags are saved, so a continued game does not repeat the opening.
#pragma once

#include <any>
#include <string>

#include "game/common/FadeInCanvasGroup.h"
#include "game/core/ISaveObject.h"
#include "game/core/SaveRecords.h"
#include "game/sub/DepthMeterScript.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/UIGroup.h"

namespace hadal {

class PlayerEventScript : public Component, public ISaveObject {
  HADAL_COMPONENT(PlayerEventScript)
 public:
  using EventData = records::PlayerEventScript::EventData;

  EventData MyData;
  float FirstPauseDelay = 0;  // counts down from 1 during the opening pause
  float FirstPauseSpeed = 1;  // the pause lasts 1 / FirstPauseSpeed seconds
  Ref<AudioSource> RadioChatter;
  Ref<AudioSource> FirstMusic;
  Ref<UIGroup> Tutorial;
  float DepthIndicatorSpeed = 0;  // how fast the depth meter rises during the pause
  Ref<DepthMeterScript> Meter;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnEndOfFrame() override;

  std::any SaveData() override { return MyData; }
  void LoadData(const std::any& dataIn) override;
  std::string MyID() const override { return "Player_Event_Manager"; }

  static void Declare(Declaration<PlayerEventScript>& d) {
    d.field("MyData", &PlayerEventScript::MyData)
        .field("FirstPauseDelay", &PlayerEventScript::FirstPauseDelay)
        .field("FirstPauseSpeed", &PlayerEventScript::FirstPauseSpeed)
        .field("RadioChatter", &PlayerEventScript::RadioChatter)
        .field("FirstMusic", &PlayerEventScript::FirstMusic)
        .field("Tutorial", &PlayerEventScript::Tutorial)
        .field("DepthIndicatorSpeed", &PlayerEventScript::DepthIndicatorSpeed)
        .field("Meter", &PlayerEventScript::Meter)
        .field("_initialFadeIn", &PlayerEventScript::_initialFadeIn);
  }

 private:
  // Hides or shows the on-screen touch controls, where the scene has them.
  void SetMobileControlsActive(bool active);

  Ref<FadeInCanvasGroup> _initialFadeIn;
  Ref<SceneObject> mobileControls_;  // found by name once, not on every frame
};

}  // namespace hadal

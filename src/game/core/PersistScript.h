// The persistent settings object "PERSIST": the look settings carried from the menu into the
// game, the load request from the menu's Continue into the game scene, and the input player's
// controllers kept assigned as they come and go. It lives through every scene change, so it
// also carries word of a dive that ended in death to the menu, which then offers Continue.
#pragma once

#include <string>

#include "platform/Input.h"
#include "platform/SceneObject.h"

namespace hadal {

class PersistScript : public Component {
  HADAL_COMPONENT(PersistScript)
 public:
  bool DoLoad = false;
  std::string LoadName;
  bool vsync = false;
  int resx = 640;
  int resy = 480;
  float sensitivity = 1;
  bool invert = false;
  int fov = 65;
  float vol = 1;
  int fullscreen = 2;
  int cap = 144;
  bool DiedLastDive = false;

  ~PersistScript() override;
  void OnCreate() override;

  void OnControllerConnect(const ControllerEvent& args);
  void OnControllerDisconnect(const ControllerEvent& args);
  void ApplySettings() {}
  // A volume in 0..1 as a mixer level in decibels: 20 x ln(v), v clamped to [0.001, 1].
  float TranslateVolume(float vol);

  static void Declare(Declaration<PersistScript>& d) {
    d.field("DoLoad", &PersistScript::DoLoad)
        .field("LoadName", &PersistScript::LoadName)
        .field("vsync", &PersistScript::vsync)
        .field("resx", &PersistScript::resx)
        .field("resy", &PersistScript::resy)
        .field("sensitivity", &PersistScript::sensitivity)
        .field("invert", &PersistScript::invert)
        .field("fov", &PersistScript::fov)
        .field("vol", &PersistScript::vol)
        .field("fullscreen", &PersistScript::fullscreen)
        .field("cap", &PersistScript::cap)
        .field("DiedLastDive", &PersistScript::DiedLastDive)
        .operation("ApplySettings", &PersistScript::ApplySettings)
        .operation("TranslateVolume", &PersistScript::TranslateVolume);
  }

 private:
  IInputPlayer* _player = nullptr;
  IInput* input_ = nullptr;
  int connectSub_ = 0;
  int disconnectSub_ = 0;
};

}  // namespace hadal

// Turns the program's master volume down while a loading screen shows and back up when it has
// gone, at MUTE_SPEED per second of real time both ways. The level to come back to is
// class-wide, so the instance in the scene being entered restores what the one in the scene
// being left recorded.
//
// One instance never runs both ways at once: starting the restore stops a mute still running
// and starting a mute stops a restore, so the volume cannot stay stuck at the muted level. The
// old scene goes before the new one comes, so the restore may be heard by an instance that is
// itself going, or by none: a restore still owed is taken up by the next instance enabled while
// no loading screen shows.
#pragma once

#include "platform/SceneObject.h"

namespace hadal {

class FadeMasterVolume : public Component {
  HADAL_COMPONENT(FadeMasterVolume)
 public:
  static inline float _initialMasterVolume = 1;
  // A mute has begun and its restore has not finished yet.
  static inline bool restoreOwed = false;

  static constexpr float MUTE_SPEED = 0.2f;
  static constexpr float TURNED_DOWN_VOLUME = 0.1f;

  void OnEnable() override;
  void OnDisable() override;

  static void Declare(Declaration<FadeMasterVolume>& d) {
    d.classField("_initialMasterVolume", &FadeMasterVolume::_initialMasterVolume)
        .classField("restoreOwed", &FadeMasterVolume::restoreOwed)
        .operation("MuteMasterVolume", &FadeMasterVolume::MuteMasterVolume)
        .operation("ResetMasterVolume", &FadeMasterVolume::ResetMasterVolume);
  }

  void MuteMasterVolume();
  void ResetMasterVolume();

 private:
  Routine Mute();
  Routine Reset();
  float Volume() const;
  void SetVolume(float v) const;
  int muteSub_ = 0;
  int resetSub_ = 0;
};

}  // namespace hadal

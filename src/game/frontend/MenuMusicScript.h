// The menu music player "Music": made by the menu on its first visit, it lives for the rest of
// the run, plays the menu music from the start whenever the menu opens and fades out (in game
// time, at FadeOutSpeed per second) when a dive starts. The fade has no end: the music plays
// on at volume 0 until the menu starts it again.
#pragma once

#include "platform/SceneObject.h"
#include "platform/audio/AudioSource.h"

namespace hadal {

class MenuMusicScript : public Component {
  HADAL_COMPONENT(MenuMusicScript)
 public:
  Ref<AudioSource> MyAud;
  bool FadingOut = false;
  float FadeOutSpeed = 0;

  void OnFirstFrame() override;
  void OnFrame() override;
  void PlayMusic();
  void FadeOut() { FadingOut = true; }

  static void Declare(Declaration<MenuMusicScript>& d) {
    d.field("MyAud", &MenuMusicScript::MyAud)
        .field("FadingOut", &MenuMusicScript::FadingOut)
        .field("FadeOutSpeed", &MenuMusicScript::FadeOutSpeed)
        .operation("PlayMusic", &MenuMusicScript::PlayMusic)
        .operation("FadeOut", &MenuMusicScript::FadeOut);
  }
};

}  // namespace hadal

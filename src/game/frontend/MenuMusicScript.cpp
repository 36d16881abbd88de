/*
 * Starts the menu music at full volume, then lowers it each frame while a fade is on.
 */
#include "game/frontend/MenuMusicScript.h"

#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(MenuMusicScript);

void MenuMusicScript::OnFirstFrame() {
  world().DontDestroyOnLoad(object());
  MyAud = object().GetComponent<AudioSource>();
}

void MenuMusicScript::PlayMusic() {
  // Fetched again so a call made before the first frame still finds the source.
  MyAud = object().GetComponent<AudioSource>();
  FadingOut = false;
  if (!MyAud) return;
  MyAud->volume = 1;
  MyAud->Play();
}

void MenuMusicScript::OnFrame() {
  if (!FadingOut || !MyAud) return;
  const float v = MyAud->volume - world().time().deltaTime() * FadeOutSpeed;
  MyAud->volume = v < 0 ? 0 : v;
}

}  // namespace hadal

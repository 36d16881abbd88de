// Captions: short timed lines at the bottom of the screen for the sounds that carry meaning
// (the radio, the hull, the creature). One CaptionScript sits on the player's UI ("Captions");
// anything in the game adds a line with
//
//   ShowCaption(world(), "[The hull groans]", 3);
//
// and a sound of the scene gets its lines as data with a SoundCaption beside its AudioSource.
// At most `MaxLines` show at once, the newest at the bottom; each goes when its time is up.
// The player switches them off on the settings page (the "display" preference key); they are
// on when nothing is stored. Time is unscaled, so a paused moment does not hold a line forever.
#pragma once

#include <deque>
#include <string>

#include "platform/SceneObject.h"
#include "platform/ui/TextElement.h"

namespace hadal {

class World;

class CaptionScript : public Component {
  HADAL_COMPONENT(CaptionScript)
 public:
  static constexpr float DEFAULT_SECONDS = 3;

  Ref<TextElement> Line;
  bool CaptionsOn = true;
  int MaxLines = 2;

  // Adds a line for `seconds`; does nothing while captions are off or the text is empty.
  void Say(const std::string& text, float seconds);
  // The lines on screen now, oldest first, joined by "\n".
  std::string Shown() const;

  void OnFirstFrame() override;
  void OnFrame() override;

  static void Declare(Declaration<CaptionScript>& d);

 private:
  struct Entry {
    std::string text;
    float left = 0;
  };
  void Refresh();
  std::deque<Entry> lines_;
};

// The scene's captions take the line; a scene without captions ignores it.
void ShowCaption(const World& world, const std::string& text,
                 float seconds = CaptionScript::DEFAULT_SECONDS);

}  // namespace hadal

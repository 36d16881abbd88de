// The crosshair and the use prompt, on "Crosshair" (a screen overlay of the player's UI). The
// dot is always there, dim, and brightens while the interaction ray rests on a usable object.
// The prompt under it names what "Use" does there (the object's UseLabel) for the first
// `ShowTimes` times the aim arrives at that object, then the player knows it and it stays away.
// An aim counts once it has rested `CountAfter` seconds, so a glance sweeping across the desk
// does not use up an object's showings before the player ever reads them.
// With the extinguisher in hand "Use" sprays wherever it is aimed, except at the mount, so then
// the prompt shows at every aim at a usable object: the object's `PromptHolding`, or else
// `HoldingPrompt`, which says why the control does not answer.
// Both hide while a panel (map or briefing) covers the view. The dot sits on a small dark
// backing so it stays in sight over the monitor's bright, grainy picture as well as in the dark;
// the prompt's words sit on a dark strip (`PromptBacking`) while there are words to show, so
// they read over the desk's own painted labels.
#pragma once

#include <string>

#include "platform/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextElement.h"

namespace hadal {

class InteractScript;
class UseLabel;

class UsePromptScript : public Component {
  HADAL_COMPONENT(UsePromptScript)
 public:
  Ref<InteractScript> Interact;
  Ref<Image> Dot;
  Ref<Image> Backing;
  Ref<TextElement> PromptText;
  Ref<Image> PromptBacking;
  Color DimColor{0.8f, 0.9f, 0.85f, 0.3f};
  Color BrightColor{0.9f, 1.0f, 0.9f, 0.95f};
  Color BackingColor{0.0f, 0.02f, 0.01f, 0.5f};
  Color PromptBackingColor{0.0f, 0.02f, 0.01f, 0.7f};
  int ShowTimes = 3;
  float CountAfter = 0.4f;
  std::string HoldingPrompt = "Use: spray (hang it back to work this)";

  void OnFrame() override;

  static void Declare(Declaration<UsePromptScript>& d);

 private:
  SceneObject* aimed_ = nullptr;  // what the ray rested on last frame
  bool showing_ = false;          // the prompt of `aimed_` is up for this aim
  bool counted_ = false;          // this aim has counted towards the object's showings
  float rested_ = 0;              // seconds the aim has stayed on `aimed_`
};

}  // namespace hadal

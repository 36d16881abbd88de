// Everything the player's hands do, on "PlayerCamera". Each frame it reads the buttons and
// decides, in a fixed order, which panel (map, briefing, note, terminal, exit prompt) opens or
// closes and whether "Use" goes to the usable object in the centre of view, to the
// extinguisher in hand, or nowhere. It also owns the exit prompt and the way out to the menu.
//
// A usable object is tagged "InteractiveObject", has a collider on InteractLayers, and carries
// an ImportantObjectClass component on that same object.
#pragma once

#include "game/common/ImportantObjectClass.h"
#include "game/events/FireScript.h"
#include "game/events/MonsterModelTriggerScript.h"
#include "game/mission/TerminalScript.h"
#include "game/player/MyMouseLook.h"
#include "game/player/NoteScript.h"
#include "game/player/PlayerEventScript.h"
#include "platform/Input.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/ui/UIGroup.h"

namespace hadal {

class InteractScript : public ImportantObjectClass {
  HADAL_COMPONENT(InteractScript)
 public:
  static constexpr int DEFAULT_MAP_CATEGORY_INDEX = 0;
  static constexpr float SPRAY_RADIUS = 0.25f;

  Ref<UIGroup> goToMenuFadeOut;
  float InteractDistance = 0;
  LayerMask InteractLayers;
  Ref<UIGroup> MapCanvas;
  Ref<MyMouseLook> MyMouse;
  bool MapState = false;
  float ExtinguishDistance = 0;
  LayerMask ExtinguishLayers;
  bool HasExtinguisher = false;
  bool DoExtinguish = false;
  Ref<SceneObject> Extinguisher;  // the model in the player's hand
  Ref<ParticleEmitter> ExtinguisherParts;
  // Armed: "Use" has gone up since the extinguisher was taken, so the next press sprays.
  bool ExtinguisherRaisedButton = false;
  Ref<AudioSource> ExtinguisherSound;  // the spray
  Ref<UIGroup> BriefingCanvas;
  bool BriefingState = false;
  Ref<UIGroup> Cursor;
  Ref<PlayerEventScript> EventScript;
  Ref<NoteScript> Note;
  Ref<UIGroup> ExitPrompt;
  Ref<MonsterModelTriggerScript> MScript;
  Ref<TerminalScript> TScript;
  Ref<SceneObject> mobileControls;  // empty where the scene has no touch controls

  // The "Cancel" action's handling, also bound to the touch screen's cancel button.
  void CancelPressed();
  // Leaves for the menu if the exit prompt is open (the touch screen's exit button).
  void ExitPressed();
  // The exit prompt counts as open only at alpha exactly 1.
  bool PromptOpen() const;
  // The usable object the interaction ray rests on now, or nullptr.
  SceneObject* LookedAt() { return CheckForInteractive(); }

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnDisable() override;

  static void Declare(Declaration<InteractScript>& d);

 private:
  void TogglePrompt(bool b);
  // Interrupted from outside (the window lost the focus, the page was hidden), the dive's sound
  // is held silent until the player is back and has chosen at the exit prompt.
  void SilenceWhileAway(bool on);
  // Modes: -1 toggles, 0 closes, 1 opens, anything else applies the current state again.
  void ToggleMap(int i);
  void ToggleBriefing(int i);
  void StopExtinguisher();
  void Interact();
  void ConstantInteract();
  SceneObject* CheckForInteractive();
  void ShootFireExtinguisher();
  Routine ReturnToMenu();
  void StartReturnToMenu();

  bool NoteOpen() const;
  bool TerminalOpen() const;
  void CloseTerminal();
  // The extinguisher part of the frame step (step 11).
  void HandleExtinguisher();
  bool Pressed(const char* action) const;
  bool Released(const char* action) const;
  bool Held(const char* action) const;

  IInputPlayer* player = nullptr;
  bool leaving_ = false;  // ReturnToMenu is running
  bool silencedWhileAway_ = false;
};

}  // namespace hadal

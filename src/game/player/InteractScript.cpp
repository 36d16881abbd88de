#include "game/player/InteractScript.h"

#include "game/common/FindByName.h"
#include "game/common/GameNames.h"
#include "game/common/UiGroups.h"
#include "game/player/ExtinguisherManagerScript.h"
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Physics.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(InteractScript);

void InteractScript::Declare(Declaration<InteractScript>& d) {
  d.base<ImportantObjectClass>()
      .field("goToMenuFadeOut", &InteractScript::goToMenuFadeOut)
      .field("InteractDistance", &InteractScript::InteractDistance)
      .field("InteractLayers", &InteractScript::InteractLayers)
      .field("MapCanvas", &InteractScript::MapCanvas)
      .field("MyMouse", &InteractScript::MyMouse)
      .field("MapState", &InteractScript::MapState)
      .field("ExtinguishDistance", &InteractScript::ExtinguishDistance)
      .field("ExtinguishLayers", &InteractScript::ExtinguishLayers)
      .field("HasExtinguisher", &InteractScript::HasExtinguisher)
      .field("DoExtinguish", &InteractScript::DoExtinguish)
      .field("Extinguisher", &InteractScript::Extinguisher)
      .field("ExtinguisherParts", &InteractScript::ExtinguisherParts)
      .field("ExtinguisherRaisedButton", &InteractScript::ExtinguisherRaisedButton)
      .field("ExtinguisherSound", &InteractScript::ExtinguisherSound)
      .field("BriefingCanvas", &InteractScript::BriefingCanvas)
      .field("BriefingState", &InteractScript::BriefingState)
      .field("Cursor", &InteractScript::Cursor)
      .field("EventScript", &InteractScript::EventScript)
      .field("Note", &InteractScript::Note)
      .field("ExitPrompt", &InteractScript::ExitPrompt)
      .field("MScript", &InteractScript::MScript)
      .field("TScript", &InteractScript::TScript)
      .field("mobileControls", &InteractScript::mobileControls)
      .property<bool>("PromptOpen", [](const InteractScript& s) { return s.PromptOpen(); })
      // Whether the sound service holds every sound now (the player is away from the dive).
      .property<bool>("SoundHeld",
                      [](const InteractScript& s) {
                        const IAudio* audio = s.services().audio;
                        return audio && audio->suspended();
                      })
      .operation("CancelPressed", &InteractScript::CancelPressed)
      .operation("ExitPressed", &InteractScript::ExitPressed);
}

void InteractScript::OnCreate() {
  if (services().input) player = &services().input->GetPlayer(0);
}

void InteractScript::OnFirstFrame() {
  const World& w = world();
  Note = FindComponentIncludingInactive<NoteScript>(w, ObjectName::Note);
  TScript = FindComponentIncludingInactive<TerminalScript>(w, ObjectName::TerminalCanvas);
  EventScript =
      FindComponentIncludingInactive<PlayerEventScript>(w, ObjectName::PlayerEventManager);
  MapCanvas = FindComponentIncludingInactive<UIGroup>(w, ObjectName::MapCanvas);
  BriefingCanvas = FindComponentIncludingInactive<UIGroup>(w, ObjectName::BriefingCanvas);
  MyMouse = FindComponentIncludingInactive<MyMouseLook>(w, ObjectName::PlayerCamera);
  MScript =
      FindComponentIncludingInactive<MonsterModelTriggerScript>(w, ObjectName::MonsterModelTrigger);
  ExtinguishDistance = 50;
  mobileControls = w.FindIncludingInactive(ObjectName::MainControlsMobile);
}

bool InteractScript::Pressed(const char* action) const {
  return player && player->GetButtonDown(action);
}
bool InteractScript::Released(const char* action) const {
  return player && player->GetButtonUp(action);
}
bool InteractScript::Held(const char* action) const {
  return player && player->GetButton(action);
}

bool InteractScript::PromptOpen() const {
  return ExitPrompt && ExitPrompt->alpha == 1;
}
bool InteractScript::NoteOpen() const {
  return Note && Note->NoteState();
}
bool InteractScript::TerminalOpen() const {
  return TScript && TScript->CanType;
}
void InteractScript::CloseTerminal() {
  if (TScript) TScript->CanType = false;
}

void InteractScript::OnFrame() {
  // Interrupted from outside (the browser took the pointer lock away, the page was hidden): the
  // dive waits behind the exit prompt, with whatever was open put away, as after Esc.
  if (IApplication* app = services().app; app && app->TakeInterruption() && !leaving_) {
    ToggleMap(0);
    ToggleBriefing(0);
    CloseTerminal();
    if (Note) Note->ToggleNote(false);
    TogglePrompt(true);
    SilenceWhileAway(true);
  }
  // 1-3: the exit prompt and closing panels answer always, also during the opening pause.
  if (Pressed(ActionName::Esc)) {
    if (MapState || BriefingState || NoteOpen() || TerminalOpen()) {
      ToggleMap(0);
      ToggleBriefing(0);
      CloseTerminal();  // the note itself closes in step 6 of this same frame
    } else {
      TogglePrompt(!PromptOpen());
    }
  }
  if (Pressed(ActionName::Confirm) && PromptOpen()) StartReturnToMenu();
  if (Pressed(ActionName::Cancel)) CancelPressed();
  // Back from outside, the player has chosen: to dive on (the prompt closed) or to leave.
  if (silencedWhileAway_ && (!PromptOpen() || leaving_)) SilenceWhileAway(false);
  // 4: nothing else while the prompt is up or the opening pause runs.
  if (PromptOpen() || (EventScript && EventScript->MyData.DoingFirstPause)) return;
  // 5
  if (mobileControls && !mobileControls->activeSelf()) mobileControls->SetActive(true);
  // 6
  if (NoteOpen() && (Pressed(ActionName::Use) || Pressed(ActionName::Esc))) {
    Note->ToggleNote(false);
    return;
  }
  // 7, 8: with both pressed in one frame the briefing wins, as it is opened last.
  if (Pressed(ActionName::Map) && !TerminalOpen()) {
    ToggleMap(-1);
    if (Note) Note->ToggleNote(false);
    if (EventScript) EventScript->MyData.PressedMap = true;
  }
  if (Pressed(ActionName::Briefing) && !TerminalOpen()) {
    ToggleBriefing(-1);
    if (Note) Note->ToggleNote(false);
    if (EventScript) EventScript->MyData.PressedBriefing = true;
  }
  // 9
  if (MScript && MScript->DoingAttackDelay) {
    ToggleMap(0);
    ToggleBriefing(0);
    CloseTerminal();
  }
  // 10
  if (BriefingState || MapState || TerminalOpen()) return;
  // 11, 12
  if (HasExtinguisher) {
    HandleExtinguisher();
  } else {
    ExtinguisherRaisedButton = false;
    DoExtinguish = false;
    if (Pressed(ActionName::Use)) Interact();
    if (Held(ActionName::Use) && !Pressed(ActionName::Use)) ConstantInteract();
  }
}

void InteractScript::HandleExtinguisher() {
  if (Pressed(ActionName::Use)) {
    // Aimed at the mount, "Use" hangs the extinguisher back instead of spraying.
    if (SceneObject* hit = CheckForInteractive())
      if (auto* mount = hit->GetComponent<ExtinguisherManagerScript>()) {
        mount->DoInteraction();
        return;
      }
    if (ExtinguisherRaisedButton) {
      DoExtinguish = true;
      if (ExtinguisherParts) ExtinguisherParts->Play();
      if (ExtinguisherSound) ExtinguisherSound->Play();
    }
  }
  if (Released(ActionName::Use)) StopExtinguisher();
}

void InteractScript::OnPhysicsStep() {
  if (Extinguisher) Extinguisher->SetActive(HasExtinguisher);
  if (DoExtinguish) ShootFireExtinguisher();
  if (Cursor) Cursor->alpha = CheckForInteractive() ? 1.0f : 0.0f;
}

SceneObject* InteractScript::CheckForInteractive() {
  IPhysics* physics = services().physics;
  if (!physics) return nullptr;
  const auto hit = physics->Raycast(transform().position(), transform().forward(), InteractDistance,
                                    InteractLayers);
  // Only the first collider counts: an untagged one in front hides a usable object.
  if (hit && hit->object && hit->object->tag() == TagName::InteractiveObject) return hit->object;
  return nullptr;
}

// A tagged object without a usable component breaks the scene's rules; the press is then
// simply lost.
void InteractScript::Interact() {
  if (SceneObject* o = CheckForInteractive())
    if (auto* usable = o->GetComponent<ImportantObjectClass>()) usable->DoInteraction();
}

void InteractScript::ConstantInteract() {
  if (SceneObject* o = CheckForInteractive())
    if (auto* usable = o->GetComponent<ImportantObjectClass>()) usable->DoConstantInteraction();
}

// Runs once per physics step, so a fire goes down at a fixed rate while sprayed.
void InteractScript::ShootFireExtinguisher() {
  IPhysics* physics = services().physics;
  if (!physics) return;
  const auto hit = physics->SphereCast(transform().position(), SPRAY_RADIUS, transform().forward(),
                                       ExtinguishDistance, ExtinguishLayers);
  if (!hit || !hit->object) return;
  if (auto* fire = hit->object->GetComponent<FireScript>()) fire->Extinguish();
}

void InteractScript::StopExtinguisher() {
  DoExtinguish = false;
  if (ExtinguisherParts) ExtinguisherParts->Stop();
  ExtinguisherRaisedButton = true;
  if (ExtinguisherSound) ExtinguisherSound->Stop();
}

void InteractScript::CancelPressed() {
  if (PromptOpen()) {
    TogglePrompt(false);
    ToggleMap(0);
    ToggleBriefing(0);
  }
  CloseTerminal();
}

void InteractScript::ExitPressed() {
  if (PromptOpen()) StartReturnToMenu();
}

// The dive's sound is held, not faded: a player who comes back hears it go on where it was.
void InteractScript::SilenceWhileAway(bool on) {
  if (on == silencedWhileAway_) return;
  silencedWhileAway_ = on;
  if (IAudio* audio = services().audio) audio->SetSuspended(on);
}

void InteractScript::OnDisable() {
  SilenceWhileAway(false);  // never leave the next scene silent
}

void InteractScript::TogglePrompt(bool b) {
  if (b) StopExtinguisher();
  if (!ExitPrompt) return;
  if (b) {
    ShowGroup(*ExitPrompt);
  } else {
    HideGroup(*ExitPrompt);
  }
}

namespace {

bool ApplyMode(bool state, int mode) {
  switch (mode) {
    case -1:
      return !state;
    case 0:
      return false;
    case 1:
      return true;
    default:
      return state;
  }
}

}  // namespace

void InteractScript::ToggleMap(int i) {
  MapState = ApplyMode(MapState, i);
  // While the map is open the view stands still and the map draws its own pointer.
  if (MyMouse) MyMouse->SetCursor(!MapState, MapState);
  if (MapState) {
    if (MapCanvas) ShowGroup(*MapCanvas);
    ToggleBriefing(0);
  } else if (MapCanvas) {
    HideGroup(*MapCanvas);
  }
}

void InteractScript::ToggleBriefing(int i) {
  BriefingState = ApplyMode(BriefingState, i);
  if (BriefingState) {
    if (BriefingCanvas) ShowGroup(*BriefingCanvas);
    ToggleMap(0);  // the pointer stays locked to the view: the player can look about
  } else if (BriefingCanvas) {
    HideGroup(*BriefingCanvas);
  }
}

// One way out at a time: a second "Confirm" during the fade would start a second scene load.
void InteractScript::StartReturnToMenu() {
  if (leaving_) return;
  leaving_ = true;
  StartRoutine(ReturnToMenu());
}

Routine InteractScript::ReturnToMenu() {
  // Death and the creature's attack switch gameplay input off; the menu needs it back.
  if (player) player->SetCategoryEnabled(DEFAULT_MAP_CATEGORY_INDEX, true);
  if (goToMenuFadeOut) goToMenuFadeOut->object().SetActive(true);
  world().time().setTimeScale(0);
  // The panel's FadeOutCanvas raises it in real time, so the fade runs while frozen.
  co_await WaitUntil{[this] { return !goToMenuFadeOut || goToMenuFadeOut->alpha >= 1; }};
  const auto load = world().LoadSceneAsync(SceneName::Menu);
  while (!load->isDone()) {
    // The time scale is back to 1 before the menu takes over.
    if (load->progress() >= 0.9f) {
      world().time().setTimeScale(1);
      load->allowActivation = true;
    }
    co_await NextFrame();
  }
}

}  // namespace hadal

// A game component's view of the services, compiled the way game code is (the game's include
// view only). As it stands it must compile: it does what game code may do with every service.
// With HADAL_ENGINE_ONLY_CALLS defined it also makes the calls that only the engine, its own
// components, the window or the console may make, and each of them must be refused; with
// HADAL_INCLUDE_ENGINE it includes an engine header, which must not be found, and with
// HADAL_CLIMB_TO_ENGINE it climbs out of the view to the same header through "..".
// check-engine-only-calls.sh builds it all four ways.
#include <set>

#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Event.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Renderer.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "platform/World.h"
#include "platform/input/TouchControl.h"
#include "platform/input/UIInputModule.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/render/Animator.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"

#ifdef HADAL_INCLUDE_ENGINE
#include "engine/core/Backends.h"
#endif
#ifdef HADAL_CLIMB_TO_ENGINE
#include "platform/../engine/core/Backends.h"
#endif

namespace hadal {

// The counters tests and the console read off single objects.
struct Counted {
  Button& button;
  Animator& animator;
  UIInputModule& navigation;
  Texture& texture;
  Slider& slider;
  Event& event;
};

int GameSideCalls(World& world, BoxCollider& box, CharacterMover& mover, TouchControl& touch,
                  Selectable& button, Counted& counted) {
  Services& s = world.services();
  int seen = 0;
  // What game code may do.
  seen += s.input->GetPlayer(0).GetButtonDown("Submit") ? 1 : 0;
  seen += static_cast<int>(s.input->touches().size());
  s.audio->SetListenerVolume(0.5f);
  seen += s.renderer->screenSize().x > 0 ? 1 : 0;
  seen += s.physics->LayersCollide(0, 1) ? 1 : 0;
  seen += s.physics->Raycast({}, {0, 0, 1}, 10, LayerMask::Everything()).has_value() ? 1 : 0;
  s.ui->SetSelected(&button);
  s.app->Quit();
  seen += mover.Move({0, -0.1f, 0}).below ? 1 : 0;
  seen += world.time().frameCount();
  (void)box;
  (void)touch;
  counted.button.Press();
  counted.animator.SetTrigger("DoPush");
  seen += counted.texture.width();
  seen += static_cast<int>(counted.slider.value());
  seen += counted.event.hasSubscribers() ? 1 : 0;
  seen += counted.navigation.Navigation().submit ? 1 : 0;

  // What only the engine's side may do: each line must be refused on its own.
#ifdef HADAL_ENGINE_ONLY_CALLS
  s.input->Poll();
  s.input->AddTouchControl(touch);
  s.audio->Update(0.1f);
  s.renderer->Render(world);
  s.physics->Step(world, 0.02f);
  s.physics->AddCollider(box);
  s.physics->MoveCharacter(mover, {0, -0.1f, 0});
  s.ui->Register(button);
  s.ui->PointerDown(world, 0, {10, 10});
  seen += s.ui->cancelCount();
  seen += s.app->quitRequested() ? 1 : 0;
  world.time().BeginFrame(0.1f);
  world.time().SetInPhysicsStep(true);
  world.RunFrame(0.1f);
  world.Activate(box.object());
  world.LoadSceneNow("Menu");
  std::set<int> taken;
  touch.Track(s.input->touches(), s.input->screenSize(), taken);
  button.SetPressed(true);
  seen += counted.button.clickCount();
  seen += counted.animator.triggerCount();
  seen += static_cast<int>(counted.animator.lastTrigger().size());
  seen += counted.navigation.moveCount();
  seen += static_cast<int>(counted.texture.useCount());
  seen += counted.slider.listenerCount();
  seen += static_cast<int>(counted.event.subscriberCount());
  seen += static_cast<int>(box.routineCount());
#endif
  return seen;
}

}  // namespace hadal

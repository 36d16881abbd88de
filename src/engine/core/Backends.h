// The services as the engine holds them. Each platform interface (what game code may call) has
// an engine-side backend interface that adds what only the engine's loop, its own components,
// the window and the console call: reading the devices, stepping the simulation, advancing
// playback, drawing the frame, the registration steps of the components the engine implements,
// the window's pointer events and whether the run should end. Every backend the engine is made
// with is one of these, so none of it needs a cast; game code sees the same objects through
// Services and cannot include this header.
#pragma once

#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Renderer.h"
#include "platform/Ui.h"

namespace hadal {

class World;
class TouchControl;
class Collider;
class Body;
class CharacterMover;
class Selectable;

class IApplicationBackend : public IApplication {
 public:
  // Set once something asked to quit; the loop that runs the frames ends on it.
  virtual bool quitRequested() const = 0;
  // Something outside interrupted the game (TakeInterruption then answers true once).
  virtual void Interrupt() = 0;
};

class IInputBackend : public IInput {
 public:
  // Reads the devices into this frame's action states; the engine calls it once a frame,
  // after the clock moves and before any component's step.
  virtual void Poll() = 0;
  // The on-screen touch controls join while enabled (their own enable and disable steps).
  virtual void AddTouchControl(TouchControl& control) = 0;
  virtual void RemoveTouchControl(TouchControl& control) = 0;
};

class IPhysicsBackend : public IPhysics {
 public:
  // One fixed step: game-written transforms go in, the simulation runs, and the trigger and
  // collision reports go out to the components.
  virtual void Step(World& world, float dt) = 0;
  // The physics components join and leave in their enable and disable steps.
  virtual void AddCollider(Collider& collider) = 0;
  virtual void RemoveCollider(Collider& collider) = 0;
  virtual void AddBody(Body& body) = 0;
  virtual void RemoveBody(Body& body) = 0;
  // Moves the mover by the offset, sliding along what it meets; CharacterMover::Move calls it.
  virtual MoveFlags MoveCharacter(CharacterMover& mover, Vec3 offset) = 0;
};

class IAudioBackend : public IAudio {
 public:
  // Advances playback by real seconds; the engine calls it after every frame.
  virtual void Update(float realSeconds) = 0;
};

class IRendererBackend : public IRenderer {
 public:
  // Draws the world as it stands; the engine calls it once a frame, as the frame's last step.
  virtual void Render(World& world) = 0;
};

class IUiBackend : public IUi {
 public:
  // Selectables join while enabled on an active object (their own enable and disable steps).
  virtual void Register(Selectable& s) = 0;
  virtual void Unregister(Selectable& s) = 0;
  // Pointer and touch from the window (or the console's pointer command) in screen pixels from
  // the bottom-left corner; id 0 is the mouse, others are fingers.
  virtual void PointerDown(World& world, int id, Vec2 screen) = 0;
  virtual void PointerMove(World& world, int id, Vec2 screen) = 0;
  virtual void PointerUp(World& world, int id, Vec2 screen) = 0;
  // How often Cancel was asked for so far (tests hear that a back press reached the UI).
  virtual int cancelCount() const = 0;
};

// The engine's backends, the same objects as Services holds, by their backend interfaces. Any
// of them is null exactly when its service is left out of the run.
struct BackendServices {
  IApplicationBackend* app = nullptr;
  IInputBackend* input = nullptr;
  IPhysicsBackend* physics = nullptr;
  IAudioBackend* audio = nullptr;
  IRendererBackend* renderer = nullptr;
  IUiBackend* ui = nullptr;
};

}  // namespace hadal

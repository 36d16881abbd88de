// The input service: the bindings, the players, the devices and the hot-plug events. This form
// needs no SDL video or event system: devices reach it through the Set*/Add*/Touch* calls, which
// the SDL bridge (SdlInput) makes from window events, the console makes for its scripted device,
// and tests make directly. Headless runs use it as it is.
//
// Game controllers that arrive go to player 0 when no player holds them yet and the bindings
// ask for it (autoAssignControllers), then the connected event is raised; controllers that leave
// are taken from every player, then the disconnected event is raised. Both events run their
// handlers at once, on the game thread.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Backends.h"
#include "engine/core/Diagnostics.h"
#include "engine/input/Bindings.h"
#include "engine/input/DeviceState.h"
#include "engine/input/InputPlayer.h"

namespace hadal {

class ILog;
class InputRecorder;

class InputService : public IInputBackend, public IScriptedInput, public IInputBindings {
 public:
  // Reads assetDir/input/bindings.json, or userDataDir/bindings.json when that copy exists
  // and reads; see Bindings::Load.
  InputService(ILog* log, const std::string& assetDir, const std::string& userDataDir);
  explicit InputService(Bindings bindings);
  InputService(const InputService&) = delete;
  InputService& operator=(const InputService&) = delete;

  // ---- IInputBackend ----
  IInputPlayer& GetPlayer(int id) override { return Player(id); }
  void Poll() override;
  int SubscribeControllerConnected(ControllerHandler handler) override;
  int SubscribeControllerDisconnected(ControllerHandler handler) override;
  void Unsubscribe(int subscription) override;
  std::vector<ControllerEvent> connectedControllers() const override;
  void ScriptSetButton(std::string_view action, bool down) override;
  void ScriptSetAxis(std::string_view action, float value) override;
  const std::vector<TouchPoint>& touches() const override { return devices_.touches; }
  Vec2 screenSize() const override { return screen_; }
  void AddTouchControl(TouchControl& control) override;
  void RemoveTouchControl(TouchControl& control) override;
  IInputBindings* inputBindings() override { return this; }

  // ---- IInputBindings (the controls page and the hints) ----
  InputSource Bound(const RebindTarget& target, InputFamily family, int slot) const override;
  RebindSwap Assign(const std::vector<RebindTarget>& rows, int row, int slot,
                    InputSource source) override;
  void Clear(const RebindTarget& target, InputFamily family, int slot) override;
  void ResetToDefaults() override;
  bool Save(std::string& error) override;
  InputSource PressedNow(InputFamily family) const override;
  bool Held(InputSource source) const override;
  bool AnyHeld() const override;
  std::string Name(InputSource source) const override;
  std::string BoundNames(std::string_view action, InputFamily family,
                         float scale = 0) const override;
  PadLabels padLabels() const override;
  int revision() const override { return revision_; }
  // Where Save writes ("" when there is no user data folder, as in most tests).
  void SetUserBindingsPath(std::string path) { userPath_ = std::move(path); }

  // ---- Devices ----
  void SetKey(int scancode, bool down);
  // By SDL's key name ("W", "Left Shift", "Escape"); false for an unknown name.
  bool SetKey(std::string_view name, bool down);
  void SetMouseButton(int button, bool down);  // SDL button numbers: 1 left, 2 middle, 3 right
  void AddMouseMotion(Vec2 pixels);            // x right, y down
  void AddMouseWheel(float steps);
  void ConnectController(int id, const std::string& name, PadLabels labels = PadLabels::Letters);
  void DisconnectController(int id);
  void SetControllerButton(int id, int button, bool down);
  // Sticks -1..1 (y down), triggers 0..1.
  void SetControllerAxis(int id, int axis, float value);
  // A player's rumble reaching one controller (strength 0..1, length in seconds). Kept as the
  // last rumble asked, for the console; the SDL bridge also sends it to the device.
  virtual void RumbleController(int id, float strength, float seconds);
  struct RumbleRequest {
    int controller = -1;  // -1: none asked yet
    float strength = 0;
    float seconds = 0;
    int count = 0;  // rumbles asked since start
  };
  const RumbleRequest& lastRumble() const { return lastRumble_; }
  // Fingers in pixels from the bottom-left corner.
  void TouchDown(int finger, Vec2 position);
  void TouchMove(int finger, Vec2 position);
  void TouchUp(int finger);
  void SetScreenSize(Vec2 pixels) { screen_ = pixels; }
  // Lets go of every key and mouse and controller button (the window lost the focus).
  void ReleaseKeysAndButtons();

  // A device arriving or leaving, as the hot-plug would report it: a game controller is added
  // to or removed from the devices first; other controller types only raise the event.
  void RaiseConnected(const ControllerEvent& e);
  void RaiseDisconnected(const ControllerEvent& e);

  // Every device change from now on is also written to `recorder` (nullptr stops it).
  void SetRecorder(InputRecorder* recorder) { recorder_ = recorder; }

  const Bindings& bindings() const { return bindings_; }
  // The bindings file in use ("" when none could be read).
  const std::string& bindingsSource() const { return source_; }

  // Engine side: a player taking a controller takes it from all the others.
  void TakeControllerFromOthers(ControllerType type, int id, const InputPlayer& keep);
  // Engine side: a component read an action that no binding defines. Logged once per name, so
  // a misspelt action is noticed instead of silently reading idle.
  void NoteUnboundAction(std::string_view action) const;
  // A stick's deflection, 0..1, on the pads player 0 holds (0 left, 1 right).
  float StickDeflection(int stick) const;
  // An action that only the console drives (test probes): reading it is not reported.
  void DeclareScriptOnlyAction(std::string_view action) { reportedUnbound_.emplace(action); }

 private:
  InputPlayer& Player(int id);
  void Notify(const std::map<int, ControllerHandler>& handlers, const ControllerEvent& e) const;
  void TrackTouchControls(TouchControlIndex& index);
  // Notes, before the latches are forgotten, what went down at this poll (for PressedNow).
  void NotePressed();
  void BindingsChanged();

  ILog* log_ = nullptr;
  mutable std::set<std::string, std::less<>> reportedUnbound_;
  std::string source_;  // before bindings_: loading the bindings fills it in
  Bindings bindings_;
  Bindings defaults_;     // the shipped file, for a reset
  std::string userPath_;  // the user's bindings file
  int revision_ = 1;
  std::vector<InputSource> pressedAtPoll_;
  std::array<bool, 2> stickOut_{};  // each stick past half way at the last poll
  int lastPad_ = -1;                // the controller player 0 last worked
  DeviceState devices_;
  Vec2 screen_{1280, 720};
  std::map<int, std::unique_ptr<InputPlayer>> players_;
  std::map<int, ControllerHandler> connected_, disconnected_;
  int nextSubscription_ = 1;
  InputRecorder* recorder_ = nullptr;
  RumbleRequest lastRumble_;
  std::vector<TouchControl*> touchControls_;  // not owned: they remove themselves when disabled
};

}  // namespace hadal

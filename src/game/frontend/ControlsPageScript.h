// The controls page, reached from the settings page's CONTROLS button: for the keyboard and
// mouse, and for the controller (the FAMILY button switches), every action a player uses with
// a first and a second binding. Picking a slot waits for the next key, mouse button or
// controller button (a stick, for the controller's walk and look); the source goes into that
// slot at once, and if another row had it, that row takes the slot's old binding and the page
// says so. The bindings are stored in the user's bindings file on every change, which the next
// run reads; RESET TO DEFAULTS goes back to the shipped bindings.
//
// Escape (the east button on the controller) backs out of a waiting slot. To bind Escape
// itself, hold it for a second: a tap backs out, a held key binds. While a slot waits, the
// menu's own keys are switched off, so the key pressed moves no selection and closes no page;
// they come back once every key is let go. The page only edits the dive's bindings: the menus'
// keys stay as shipped, so a player can always find the way back.
#pragma once

#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UIGroup.h"

namespace hadal {

class ControlsPageScript : public Component {
  HADAL_COMPONENT(ControlsPageScript)
 public:
  Ref<UIGroup> Page;
  Ref<UIGroup> SettingsCanvas;
  Ref<Button> ControlsButton;  // the settings page's, selected again on the way back
  Ref<TextElement> FamilyLabel;
  Ref<TextElement> Notice;
  // Holds one child a row, in the order shown: each has a label text, then the two slot buttons
  // (each with its label text inside).
  Ref<SceneObject> Rows;
  // How long Escape (or the east button) is held to be bound rather than back out.
  float HoldToBindSeconds = 1;

  // Shown on the page: "keys" or "pad".
  std::string Family = "keys";

  static constexpr int SLOTS = 2;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnEndOfFrame() override;

  // ---- The page's buttons ----
  void Open();
  void Back();
  void SwitchFamily();
  void ResetDefaults();
  // A slot of a row picked: it waits for a source (the slot buttons call it).
  void PickSlot(int row, int slot);

  // The page's rows for a family, in the order shown.
  static const std::vector<std::string>& RowLabels(InputFamily family);
  static const std::vector<RebindTarget>& RowTargets(InputFamily family);

  bool isOpen() const;
  bool isCapturing() const { return state_ == State::Capturing; }

  static void Declare(Declaration<ControlsPageScript>& d);

 private:
  enum class State { Idle, Capturing, Releasing };

  InputFamily family() const {
    return Family == "pad" ? InputFamily::Controller : InputFamily::KeysAndMouse;
  }
  void Refresh();
  void Capture();
  void Bind(InputSource source);
  void StopCapture();
  void Store();
  void Say(const std::string& text);
  SceneObject* RowObject(int row) const;
  SceneObject* RowPart(int row, int part) const;
  Button* SlotButton(int row, int slot) const;
  TextElement* SlotLabel(int row, int slot) const;

  IInputPlayer* player_ = nullptr;
  IInputBindings* bindings_ = nullptr;
  State state_ = State::Idle;
  int row_ = -1, slot_ = -1;
  bool skipFrame_ = false;     // the press that picked the slot is not its new binding
  float backOutHeld_ = -1;     // seconds the back-out source has been held; -1 not pressed
  int settle_ = 0;             // frames after the last key is let go before slots take picks
  int shownRevision_ = -1;     // of the bindings the slots show
  bool showSettings_ = false;  // at the end of this frame (so its back key is not seen twice)
  std::vector<int> listeners_;
};

}  // namespace hadal

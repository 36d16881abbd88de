/*
 * Runs the rebinding page as a small state machine. PickSlot moves it from Idle to Capturing,
 * where Capture looks for a new source each frame; Bind or StopCapture moves it to Releasing, and
 * OnFrame returns it to Idle once no key is held. The rows come from two static tables, labels and
 * targets, that share one index, and Refresh redraws the slots from the bindings object. The
 * menu's input category is off from the pick until Idle returns, so a new way out of a capture
 * must switch it on again.
 */
#include "game/frontend/ControlsPageScript.h"

#include "game/common/GameNames.h"
#include "game/common/UiGroups.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(ControlsPageScript);

namespace {

// Which rows may not share a key. Confirming the exit prompt may reuse a control's button, as
// the shipped bindings do (the south button uses and confirms): the controls stop while the
// prompt is up. The menu key and cancel clash with both, since they open and close the prompt.
constexpr unsigned kControls = 1;
constexpr unsigned kPrompt = 2;
// The value 3 shares a bit with a control (1) and with the prompt (2), while those two share none
// with each other.
constexpr unsigned kBoth = kControls | kPrompt;
// A key on a look row turns the view as far a frame as the stick pushed all the way does.
constexpr float kLookKeyScale = 5;

const char* const kEmptySlot = "--";

}  // namespace

void ControlsPageScript::Declare(Declaration<ControlsPageScript>& d) {
  d.field("Page", &ControlsPageScript::Page)
      .field("SettingsCanvas", &ControlsPageScript::SettingsCanvas)
      .field("ControlsButton", &ControlsPageScript::ControlsButton)
      .field("FamilyLabel", &ControlsPageScript::FamilyLabel)
      .field("Notice", &ControlsPageScript::Notice)
      .field("Rows", &ControlsPageScript::Rows)
      .field("HoldToBindSeconds", &ControlsPageScript::HoldToBindSeconds)
      .field("Family", &ControlsPageScript::Family)
      .operation("Open", &ControlsPageScript::Open)
      .operation("Back", &ControlsPageScript::Back)
      .operation("SwitchFamily", &ControlsPageScript::SwitchFamily)
      .operation("ResetDefaults", &ControlsPageScript::ResetDefaults)
      .operation("PickSlot", &ControlsPageScript::PickSlot)
      .operation("isOpen", &ControlsPageScript::isOpen)
      .operation("isCapturing", &ControlsPageScript::isCapturing);
}

// Pairs by index with RowTargets, so a row added or moved in one list must change in the other
// too: USE is index 8 for the keys and index 2 for the controller in both.
const std::vector<std::string>& ControlsPageScript::RowLabels(InputFamily family) {
  static const std::vector<std::string> kKeys = {
      "WALK FORWARD", "WALK BACK", "WALK LEFT", "WALK RIGHT", "LOOK UP", "LOOK DOWN", "LOOK LEFT",
      "LOOK RIGHT",   "USE",       "MAP",       "BRIEFING",   "MENU",    "CONFIRM",   "CANCEL"};
  static const std::vector<std::string> kPad = {"WALK",     "LOOK", "USE",     "MAP",
                                                "BRIEFING", "MENU", "CONFIRM", "CANCEL"};
  return family == InputFamily::Controller ? kPad : kKeys;
}

// For the keys, each direction is a row of its own, told apart by sign: WALK FORWARD is MovementY
// with 1 and WALK BACK is MovementY with -1. A stick row names two actions, one per axis, so the
// controller's WALK covers MovementX and MovementY together.
const std::vector<RebindTarget>& ControlsPageScript::RowTargets(InputFamily family) {
  using namespace ActionName;
  static const std::vector<RebindTarget> kKeys = {{MovementY, 1, "", kControls},
                                                  {MovementY, -1, "", kControls},
                                                  {MovementX, -1, "", kControls},
                                                  {MovementX, 1, "", kControls},
                                                  {LookY, kLookKeyScale, "", kControls},
                                                  {LookY, -kLookKeyScale, "", kControls},
                                                  {LookX, -kLookKeyScale, "", kControls},
                                                  {LookX, kLookKeyScale, "", kControls},
                                                  {Use, 1, "", kControls},
                                                  {Map, 1, "", kControls},
                                                  {Briefing, 1, "", kControls},
                                                  {Esc, 1, "", kBoth},
                                                  {Confirm, 1, "", kPrompt},
                                                  {Cancel, 1, "", kBoth}};
  static const std::vector<RebindTarget> kPad = {{MovementX, 1, MovementY, kControls},
                                                 {LookX, kLookKeyScale, LookY, kControls},
                                                 {Use, 1, "", kControls},
                                                 {Map, 1, "", kControls},
                                                 {Briefing, 1, "", kControls},
                                                 {Esc, 1, "", kBoth},
                                                 {Confirm, 1, "", kPrompt},
                                                 {Cancel, 1, "", kBoth}};
  return family == InputFamily::Controller ? kPad : kKeys;
}

void ControlsPageScript::OnFirstFrame() {
  if (IInput* input = services().input) {
    player_ = &input->GetPlayer(0);
    bindings_ = input->inputBindings();
  }
  // The keys have the longer list, 14 rows against the controller's 8, so one round of listeners
  // serves both families. PickSlot checks the row against the family shown at that moment.
  const int rows = static_cast<int>(RowLabels(InputFamily::KeysAndMouse).size());
  for (int r = 0; r < rows; ++r)
    for (int s = 0; s < SLOTS; ++s)
      if (Button* b = SlotButton(r, s)) b->AddListener([this, r, s] { PickSlot(r, s); });
}

bool ControlsPageScript::isOpen() const {
  return Page && Page->alpha == 1;
}

// Gives null for a row the scene does not have. RowPart, SlotButton and SlotLabel pass the null
// on, so callers need to test only the last result.
SceneObject* ControlsPageScript::RowObject(int row) const {
  if (!Rows || row < 0 || static_cast<std::size_t>(row) >= Rows->children().size()) return nullptr;
  return Rows->children()[static_cast<std::size_t>(row)];
}

// A row's children, in order: its label, then its slots.
SceneObject* ControlsPageScript::RowPart(int row, int part) const {
  SceneObject* o = RowObject(row);
  if (!o || part < 0 || static_cast<std::size_t>(part) >= o->children().size()) return nullptr;
  return o->children()[static_cast<std::size_t>(part)];
}

Button* ControlsPageScript::SlotButton(int row, int slot) const {
  // Child 0 is the label, so slot 0 is child 1 and slot 1 is child 2.
  SceneObject* o = RowPart(row, 1 + slot);
  return o ? o->GetComponent<Button>() : nullptr;
}

TextElement* ControlsPageScript::SlotLabel(int row, int slot) const {
  SceneObject* o = RowPart(row, 1 + slot);
  return o ? o->GetComponentInChildrenIncludingInactive<TextElement>() : nullptr;
}

void ControlsPageScript::Open() {
  if (!Page || isOpen()) return;
  if (SettingsCanvas) HideGroup(*SettingsCanvas);
  ShowGroup(*Page);
  Say("");
  Refresh();
  if (Button* first = SlotButton(0, 0)) first->Select();
}

void ControlsPageScript::Back() {
  if (!isOpen()) return;
  if (state_ != State::Idle) {
    // Left by the pointer while a slot waited: nothing is bound, and the menu's keys return.
    state_ = State::Idle;
    if (player_) player_->SetCategoryEnabled(MapCategory::Menu, true);
    Refresh();
  }
  HideGroup(*Page);
  // The settings page comes back at the end of the frame: its own back key, read in this very
  // frame, would otherwise close it as well.
  showSettings_ = true;
}

void ControlsPageScript::OnEndOfFrame() {
  if (!showSettings_) return;
  showSettings_ = false;
  if (SettingsCanvas) ShowGroup(*SettingsCanvas);
  if (ControlsButton) ControlsButton->Select();
}

void ControlsPageScript::SwitchFamily() {
  // A switch during a capture would leave row_ pointing into the other family's tables: row 12
  // exists among the keys' 14 rows but not among the controller's 8.
  if (state_ != State::Idle) return;
  Family = family() == InputFamily::Controller ? "keys" : "pad";
  Say("");
  Refresh();
}

void ControlsPageScript::ResetDefaults() {
  if (state_ != State::Idle || !bindings_) return;
  bindings_->ResetToDefaults();
  Store();
  Say("Every binding is back to the default.");
  Refresh();
}

void ControlsPageScript::Refresh() {
  // Remembered so that OnFrame can tell when the bindings have moved on and the slots need
  // redrawing.
  if (bindings_) shownRevision_ = bindings_->revision();
  if (FamilyLabel)
    FamilyLabel->text = family() == InputFamily::Controller ? "CONTROLLER" : "KEYBOARD AND MOUSE";
  const auto& labels = RowLabels(family());
  const auto& targets = RowTargets(family());
  const int shown = static_cast<int>(labels.size());
  // The loop covers the keys' 14 rows for either family: for the controller, rows 8 to 13 are
  // switched off, and a later switch back to the keys turns them on again.
  const int all = static_cast<int>(RowLabels(InputFamily::KeysAndMouse).size());
  for (int r = 0; r < all; ++r) {
    SceneObject* row = RowObject(r);
    if (!row) continue;
    row->SetActive(r < shown);
    if (r >= shown) continue;
    if (SceneObject* l = RowPart(r, 0))
      if (auto* t = l->GetComponent<TextElement>()) t->text = labels[static_cast<std::size_t>(r)];
    const RebindTarget& target = targets[static_cast<std::size_t>(r)];
    for (int s = 0; s < SLOTS; ++s) {
      // A stick has one slot: the other stick is the other row's.
      const bool usable = !(target.isStick() && s > 0);
      if (Button* b = SlotButton(r, s)) b->interactable = usable;
      TextElement* t = SlotLabel(r, s);
      if (!t) continue;
      const InputSource src = bindings_ ? bindings_->Bound(target, family(), s) : InputSource{};
      t->text = src.empty() ? kEmptySlot : bindings_->Name(src);
    }
  }
}

void ControlsPageScript::PickSlot(int row, int slot) {
  // Picks are also refused while settle_ counts down after a capture, so the key that was just
  // bound or let go does not start another one.
  if (state_ != State::Idle || settle_ > 0 || !bindings_ || !isOpen()) return;
  const auto& targets = RowTargets(family());
  if (row < 0 || row >= static_cast<int>(targets.size()) || slot < 0 || slot >= SLOTS) return;
  const RebindTarget& target = targets[static_cast<std::size_t>(row)];
  if (target.isStick() && slot > 0) return;
  state_ = State::Capturing;
  row_ = row;
  slot_ = slot;
  skipFrame_ = true;
  backOutHeld_ = -1;
  // The menu's keys go quiet, so the key about to be pressed only binds.
  if (player_) player_->SetCategoryEnabled(MapCategory::Menu, false);
  const bool pad = family() == InputFamily::Controller;
  if (TextElement* t = SlotLabel(row, slot))
    t->text = target.isStick() ? "MOVE A STICK" : pad ? "PRESS A BUTTON" : "PRESS A KEY";
  const std::string back = bindings_->Name(pad ? kEastButton : kEscapeKey);
  Say(RowLabels(family())[static_cast<std::size_t>(row)] + ": " + back + " backs out; hold " +
      back + " for a second to bind " + back + " itself.");
}

void ControlsPageScript::OnFrame() {
  if (!isOpen()) return;
  switch (state_) {
    case State::Capturing:
      Capture();
      return;
    case State::Releasing:
      // Every key let go first: the menu's actions would read the held key as a fresh press.
      if (bindings_ && bindings_->AnyHeld()) return;
      state_ = State::Idle;
      // The next two Idle frames only count this down and return before cancel is read; the third
      // reads it again. A press left over from the capture therefore does not close the page.
      settle_ = 2;
      if (player_) player_->SetCategoryEnabled(MapCategory::Menu, true);
      if (Button* b = SlotButton(row_, slot_)) b->Select();
      return;
    case State::Idle:
      if (settle_ > 0) {
        --settle_;
        return;
      }
      if (player_ && player_->GetButtonDown(ActionName::UICancel)) {
        Back();
        return;
      }
      // A pad of another maker plugged in names its buttons its own way.
      if (bindings_ && bindings_->revision() != shownRevision_) Refresh();
      return;
  }
}

// Takes at most one source per capture. The back-out source starts a timer on a button row and
// cancels at once on a stick row; another source binds at once if its kind fits the row. The
// bindings are used here without a null test because PickSlot does not start a capture without
// them.
void ControlsPageScript::Capture() {
  if (skipFrame_) {
    skipFrame_ = false;
    return;
  }
  const InputFamily fam = family();
  const InputSource backOut = fam == InputFamily::Controller ? kEastButton : kEscapeKey;
  if (backOutHeld_ >= 0) {
    // Let go before the hold time, so it was a tap. With HoldToBindSeconds at 1, release after 0.4
    // seconds changes nothing, while reaching 1.0 binds the back-out source itself.
    if (!bindings_->Held(backOut)) {
      StopCapture();
      Say("Nothing changed.");
      return;
    }
    // Unscaled time keeps the hold in real seconds, whatever the game's time scale is.
    backOutHeld_ += world().time().unscaledDeltaTime();
    if (backOutHeld_ >= HoldToBindSeconds) Bind(backOut);
    return;
  }
  const InputSource pressed = bindings_->PressedNow(fam);
  if (pressed.empty()) return;
  const RebindTarget& target = RowTargets(fam)[static_cast<std::size_t>(row_)];
  if (pressed == backOut && !target.isStick()) {
    backOutHeld_ = 0;
    return;
  }
  // A stick row cannot take a button or key, so there is nothing to hold for and the press cancels
  // straight away.
  if (pressed == backOut) {
    StopCapture();
    Say("Nothing changed.");
    return;
  }
  // A source of the wrong kind is ignored and the slot goes on waiting: a button pressed for the
  // controller's WALK, or a stick moved for USE.
  if (target.isStick() != (pressed.kind == InputSource::Kind::PadStick)) return;
  Bind(pressed);
}

void ControlsPageScript::Bind(InputSource source) {
  const auto& targets = RowTargets(family());
  const auto& labels = RowLabels(family());
  const RebindSwap swap = bindings_->Assign(targets, row_, slot_, source);
  std::string said =
      bindings_->Name(source) + " is now " + labels[static_cast<std::size_t>(row_)] + ".";
  // The second sentence is added only when a different row gave the source up. If USE held the key
  // now given to MAP, the notice names USE and what it got in return, or "nothing there" if that
  // was empty.
  if (swap.row >= 0 && swap.row != row_) {
    said +=
        " It was " + labels[static_cast<std::size_t>(swap.row)] + "'s, which now has " +
        (swap.gaveBack.empty() ? std::string("nothing there") : bindings_->Name(swap.gaveBack)) +
        ".";
  }
  Say(said);
  // Stored after the notice is written, so that a failed save replaces it with the error.
  Store();
  // Not Idle yet, because the source just bound may still be held and the menu would read it as a
  // press.
  state_ = State::Releasing;
  Refresh();
}

// Leaves the bindings untouched; Refresh writes the slot's bound name back over the prompt that
// PickSlot put there.
void ControlsPageScript::StopCapture() {
  state_ = State::Releasing;
  Refresh();
}

// A failed save does not undo anything: the new bindings stay in force for this run, and the error
// goes to the log and the notice.
void ControlsPageScript::Store() {
  std::string error;
  if (bindings_ && !bindings_->Save(error)) {
    if (ILog* log = services().log)
      log->Write(LogLevel::Error, "controls: the bindings are in force but not kept: " + error);
    Say("The bindings could not be kept for the next run: " + error);
  }
}

void ControlsPageScript::Say(const std::string& text) {
  if (Notice) Notice->text = text;
}

}  // namespace hadal

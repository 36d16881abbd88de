/*
 * Turns a row and slot of the controls page into edits of the flat bindings list, then names
 * sources for the screen and writes the list out as JSON. A slot is not stored anywhere: it is a
 * position among the bindings that match the row, worked out again by SlotIndices at each read and
 * write. AssignSlot swaps through SetSlot, or through AssignStick for stick rows. Both change the
 * list first and call IndexBindings after, because byAction holds list positions that an insert or
 * erase shifts. WriteBindingsFile walks the same list, so its order carries the slot order into
 * the file.
 */
#include "engine/input/BindingEditor.h"

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_mouse.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <nlohmann/json.hpp>

namespace hadal {

// These two constants hold plain codes that must equal SDL's; the build stops here if they ever
// drift apart.
static_assert(kEscapeKey.code == SDL_SCANCODE_ESCAPE);
static_assert(kEastButton.code == SDL_CONTROLLER_BUTTON_B);

namespace {

// Axes and touch controls belong to neither family, so they never fill a slot and an edit of a
// button row leaves them alone.
bool InFamily(const Binding& b, InputFamily family) {
  if (family == InputFamily::KeysAndMouse)
    return b.source == BindingSource::Key || b.source == BindingSource::MouseButton;
  return b.source == BindingSource::ControllerButton;
}

// Two rows can share one axis action and differ only by sign: a key with scale -1 belongs to the
// row whose scale is negative, one with 0.5 to the other. Zero counts as positive.
bool SameHalf(float scale, float wanted) {
  return (scale < 0) == (wanted < 0);
}

InputSource SourceOf(const Binding& b) {
  switch (b.source) {
    case BindingSource::Key:
      return {InputSource::Kind::Key, b.code};
    case BindingSource::MouseButton:
      return {InputSource::Kind::MouseButton, b.code};
    case BindingSource::ControllerButton:
      return {InputSource::Kind::PadButton, b.code};
    default:
      return {};
  }
}

// Sticks and the empty source would come out as Key here. SetSlot tests for empty before calling,
// and AssignSlot turns a stick away from a button row.
BindingSource BindingSourceOf(InputSource s) {
  switch (s.kind) {
    case InputSource::Kind::MouseButton:
      return BindingSource::MouseButton;
    case InputSource::Kind::PadButton:
      return BindingSource::ControllerButton;
    default:
      return BindingSource::Key;
  }
}

// The bindings behind a row's slots, in file order.
std::vector<std::size_t> SlotIndices(const Bindings& b, const RebindTarget& t, InputFamily family) {
  std::vector<std::size_t> out;
  const int action = b.FindAction(t.action);
  if (action < 0) return out;
  for (std::size_t i = 0; i < b.bindings.size(); ++i) {
    const Binding& x = b.bindings[i];
    if (x.action == action && x.category == kRebindCategory && InFamily(x, family) &&
        SameHalf(x.scale, t.scale))
      out.push_back(i);
  }
  return out;
}

// A new binding goes in after the last of its action in its category (or of the category), so
// the bindings keep the order the file lists them in, and a written file reads back the same.
void InsertBinding(Bindings& b, const Binding& add) {
  // The list's size stands for "no binding of this action found yet". If the last match really is
  // at the end, lastOfCategory equals the size too, so the fallback below gives the same place. A
  // category with no bindings gets its first one at the end of the list. Positions in byAction are
  // stale until the caller runs IndexBindings.
  std::size_t at = b.bindings.size(), lastOfCategory = b.bindings.size();
  for (std::size_t i = 0; i < b.bindings.size(); ++i) {
    if (b.bindings[i].category != add.category) continue;
    lastOfCategory = i + 1;
    if (b.bindings[i].action == add.action) at = i + 1;
  }
  if (at == b.bindings.size()) at = lastOfCategory;
  b.bindings.insert(b.bindings.begin() + static_cast<std::ptrdiff_t>(at), add);
}

bool IsStickAxis(const Binding& x, int action, bool yAxis) {
  if (x.action != action || x.category != kRebindCategory ||
      x.source != BindingSource::ControllerAxis)
    return false;
  // Triggers are controller axes as well, so the code has to be compared; a trigger bound to the
  // same action is not taken for a stick.
  return yAxis ? x.code == SDL_CONTROLLER_AXIS_LEFTY || x.code == SDL_CONTROLLER_AXIS_RIGHTY
               : x.code == SDL_CONTROLLER_AXIS_LEFTX || x.code == SDL_CONTROLLER_AXIS_RIGHTX;
}

// Judges by the x axis alone, the first match winning; SetStick keeps the y action on the same
// stick. The code is 0 for the left stick and 1 for the right.
InputSource StickOf(const Bindings& b, const RebindTarget& t) {
  const int action = b.FindAction(t.action);
  for (const Binding& x : b.bindings)
    if (IsStickAxis(x, action, false))
      return {InputSource::Kind::PadStick, x.code == SDL_CONTROLLER_AXIS_RIGHTX ? 1 : 0};
  return {};
}

void SetStickAxes(Bindings& b, const std::string& actionName, bool yAxis, InputSource stick,
                  float newScale) {
  const int action = b.FindAction(actionName);
  if (action < 0) return;
  const int left = yAxis ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_LEFTX;
  const int right = yAxis ? SDL_CONTROLLER_AXIS_RIGHTY : SDL_CONTROLLER_AXIS_RIGHTX;
  bool found = false;
  for (Binding& x : b.bindings) {
    // Existing bindings change only their axis code, so a scale set in the file, an inverted axis
    // for example, survives a change of stick. newScale is used just for a binding that has to be
    // added.
    if (!IsStickAxis(x, action, yAxis)) continue;
    found = true;
    x.code = stick.code == 1 ? right : left;
  }
  if (!found && !stick.empty()) {
    Binding add;
    add.action = action;
    add.category = kRebindCategory;
    add.source = BindingSource::ControllerAxis;
    add.code = stick.code == 1 ? right : left;
    add.scale = newScale;
    InsertBinding(b, add);
  }
}

void SetStick(Bindings& b, const RebindTarget& t, InputSource stick) {
  SetStickAxes(b, t.action, false, stick, t.scale);
  // Screen y grows downwards, so the y axis carries the opposite sign of the x.
  SetStickAxes(b, t.stickY, true, stick, -t.scale);
  IndexBindings(b);
}

// Reads the old stick before anything changes, since it is what a clashing row receives. With row
// 0 on the left stick and row 1 on the right, giving row 0 the right one sets row 1 to left, then
// row 0 to right, and returns {1, 0, left}.
RebindSwap AssignStick(Bindings& b, const std::vector<RebindTarget>& rows, int row,
                       InputSource stick) {
  const RebindTarget& t = rows[static_cast<std::size_t>(row)];
  const InputSource old = StickOf(b, t);
  RebindSwap swap;
  if (old == stick) return swap;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (static_cast<int>(r) == row || !rows[r].isStick() || (rows[r].clashes & t.clashes) == 0)
      continue;
    if (StickOf(b, rows[r]) == stick) {
      swap = {static_cast<int>(r), 0, old};
      if (!old.empty()) SetStick(b, rows[r], old);
      break;
    }
  }
  SetStick(b, t, stick);
  return swap;
}

// Slots stay packed. Emptying slot 0 of a row with two bindings makes the second one slot 0, and
// filling slot 1 of an empty row adds a binding that then reads as slot 0. An empty source for a
// slot that is already empty changes nothing.
void SetSlot(Bindings& b, const RebindTarget& t, InputFamily family, int slot, InputSource source) {
  const auto indices = SlotIndices(b, t, family);
  const auto s = static_cast<std::size_t>(slot);
  if (s < indices.size()) {
    if (source.empty()) {
      b.bindings.erase(b.bindings.begin() + static_cast<std::ptrdiff_t>(indices[s]));
    } else {
      // Overwrites in place, so the binding keeps its scale and its position, and with it the slot
      // number.
      Binding& x = b.bindings[indices[s]];
      x.source = BindingSourceOf(source);
      x.code = source.code;
    }
  } else if (!source.empty()) {
    Binding add;
    add.action = b.FindAction(t.action);
    if (add.action < 0) return;
    add.category = kRebindCategory;
    add.source = BindingSourceOf(source);
    add.code = source.code;
    add.scale = t.scale;
    InsertBinding(b, add);
  }
  IndexBindings(b);
}

std::string Upper(std::string s) {
  // toupper is undefined for negative values, which bytes above 127 become where char is signed,
  // hence the cast through unsigned char.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string MouseText(int code) {
  const char* name = MouseButtonName(code);
  return name ? name : "";
}

const char* MouseAxisName(int code) {
  switch (static_cast<MouseAxis>(code)) {
    case MouseAxis::X:
      return "x";
    case MouseAxis::Y:
      return "y";
    default:
      return "wheel";
  }
}

std::string PadButtonName(int code, PadLabels labels) {
  const bool shapes = labels == PadLabels::Shapes;
  switch (code) {
    case SDL_CONTROLLER_BUTTON_A:
      return shapes ? "CROSS" : "A";
    case SDL_CONTROLLER_BUTTON_B:
      return shapes ? "CIRCLE" : "B";
    case SDL_CONTROLLER_BUTTON_X:
      return shapes ? "SQUARE" : "X";
    case SDL_CONTROLLER_BUTTON_Y:
      return shapes ? "TRIANGLE" : "Y";
    case SDL_CONTROLLER_BUTTON_BACK:
      return shapes ? "SHARE" : "BACK";
    case SDL_CONTROLLER_BUTTON_START:
      return shapes ? "OPTIONS" : "START";
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return shapes ? "PS" : "GUIDE";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return shapes ? "L3" : "LS";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return shapes ? "R3" : "RS";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return shapes ? "L1" : "LB";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return shapes ? "R1" : "RB";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "D-PAD UP";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "D-PAD DOWN";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "D-PAD LEFT";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "D-PAD RIGHT";
    default: {
      // Buttons without a label of their own fall back to SDL's name in capitals, and to "?" when
      // SDL has none, as building a string from a null pointer would be undefined.
      const char* sdl =
          SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(code));
      return sdl ? Upper(sdl) : "?";
    }
  }
}

using OrderedJson = nlohmann::ordered_json;

// The shortest text that reads back as the same float, so the file stays readable.
double Tidy(float v) {
  // Widening 0.2f straight to double would print 0.20000000298023224; going through the text "0.2"
  // gives the double that prints as 0.2.
  return std::stod(fmt::format("{}", v));
}

OrderedJson WriteBinding(const Bindings& b, const Binding& x) {
  OrderedJson o;
  // The file names actions while the list holds their index, so x.action must be a valid index
  // into b.actions.
  o["action"] = b.actions[static_cast<std::size_t>(x.action)].name;
  switch (x.source) {
    case BindingSource::Key:
      o["key"] = SDL_GetScancodeName(static_cast<SDL_Scancode>(x.code));
      break;
    case BindingSource::MouseButton:
      o["mouseButton"] = MouseText(x.code);
      break;
    case BindingSource::MouseAxis:
      o["mouseAxis"] = MouseAxisName(x.code);
      break;
    case BindingSource::ControllerButton:
      o["controllerButton"] =
          SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(x.code));
      break;
    case BindingSource::ControllerAxis:
      o["controllerAxis"] =
          SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(x.code));
      break;
    case BindingSource::Touch:
      o["touch"] = x.control;
      // A negative touchAxis means the control has no axis, and the member is left out; 0 and 1
      // are the values ParseSource gives "x" and "y".
      if (x.touchAxis >= 0) o["axis"] = x.touchAxis == 0 ? "x" : "y";
      break;
  }
  if (x.scale != 1) o["scale"] = Tidy(x.scale);
  return o;
}

}  // namespace

// Rebuilds from nothing, so calling it again is harmless. Each action's list comes out in
// ascending binding order. Each binding's action must be a valid index, because it is used here
// without a check.
void IndexBindings(Bindings& b) {
  b.byAction.assign(b.actions.size(), {});
  for (std::size_t i = 0; i < b.bindings.size(); ++i)
    b.byAction[static_cast<std::size_t>(b.bindings[i].action)].push_back(static_cast<int>(i));
}

InputSource SlotSource(const Bindings& b, const RebindTarget& target, InputFamily family,
                       int slot) {
  // A stick row has one slot, on the controller side; its other slots read as empty, as does a
  // slot past the row's last binding.
  if (target.isStick())
    return family == InputFamily::Controller && slot == 0 ? StickOf(b, target) : InputSource{};
  const auto indices = SlotIndices(b, target, family);
  const auto s = static_cast<std::size_t>(slot);
  return s < indices.size() ? SourceOf(b.bindings[indices[s]]) : InputSource{};
}

// Gives the slot the source and returns the first place that received the old one, or a default
// RebindSwap when nothing moved. If row 0 holds E and a clashing row 1 holds Q, assigning Q to row
// 0 puts E in row 1, then Q in row 0, and returns {1, 0, E}.
RebindSwap AssignSlot(Bindings& b, const std::vector<RebindTarget>& rows, int row, int slot,
                      InputSource source) {
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size() || slot < 0 || slot > 1 ||
      source.empty())
    return {};
  const RebindTarget& t = rows[static_cast<std::size_t>(row)];
  // A stick fits only a stick row and a button or key only the others; a mismatch leaves the
  // bindings untouched.
  if (t.isStick() != (source.kind == InputSource::Kind::PadStick)) return {};
  if (t.isStick()) return slot == 0 ? AssignStick(b, rows, row, source) : RebindSwap{};
  const InputFamily family = source.family();
  // Has to be read before the loop, which may change this very row when its other slot holds the
  // source.
  const InputSource old = SlotSource(b, t, family, slot);
  RebindSwap swap;
  if (old == source) return swap;
  // Every clashing row holding the source takes the old one first, so that the source is never
  // held twice; rows that may share it with this one keep it.
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].isStick() || (rows[r].clashes & t.clashes) == 0) continue;
    for (int j = 0; j < 2; ++j) {
      // Only the slot being assigned is skipped, not its whole row: in a row holding E and Q,
      // assigning Q to slot 0 moves E to slot 1.
      if (static_cast<int>(r) == row && j == slot) continue;
      if (SlotSource(b, rows[r], family, j) != source) continue;
      if (swap.row < 0) swap = {static_cast<int>(r), j, old};
      // When the old source is empty this erases the other row's binding, so that row is left
      // without the source.
      SetSlot(b, rows[r], family, j, old);
      break;
    }
  }
  SetSlot(b, t, family, slot, source);
  return swap;
}

void ClearSlot(Bindings& b, const RebindTarget& target, InputFamily family, int slot) {
  if (!target.isStick()) SetSlot(b, target, family, slot, {});
}

std::string WriteBindingsFile(const Bindings& b) {
  OrderedJson root;
  root["stickDeadZone"] = Tidy(b.stickDeadZone);
  root["triggerDeadZone"] = Tidy(b.triggerDeadZone);
  root["autoAssignControllers"] = b.autoAssignControllers;
  OrderedJson actions = OrderedJson::object();
  for (const ActionDef& a : b.actions)
    actions[a.name] = a.kind == ActionKind::Button ? "button" : "axis";
  root["actions"] = actions;
  OrderedJson categories = OrderedJson::array();
  for (const CategoryDef& c : b.categories) {
    OrderedJson cat;
    cat["id"] = c.id;
    if (!c.name.empty()) cat["name"] = c.name;
    cat["enabledAtStart"] = c.enabledAtStart;
    OrderedJson list = OrderedJson::array();
    // Bindings are grouped under their category but keep their relative order, which is what
    // decides the slots once the file is read again.
    for (const Binding& x : b.bindings)
      if (x.category == c.id) list.push_back(WriteBinding(b, x));
    cat["bindings"] = list;
    categories.push_back(cat);
  }
  root["categories"] = categories;
  return root.dump(2) + "\n";
}

std::string SourceName(InputSource source, PadLabels labels) {
  switch (source.kind) {
    case InputSource::Kind::None:
      return "";
    case InputSource::Kind::Key: {
      const std::string name = SDL_GetScancodeName(static_cast<SDL_Scancode>(source.code));
      if (name == "Return") return "ENTER";
      if (name == "Escape") return "ESC";
      // SDL gives an empty string for a scancode it has no name for, so such a key still shows
      // something distinct, its number.
      return name.empty() ? "KEY " + std::to_string(source.code) : Upper(name);
    }
    case InputSource::Kind::MouseButton:
      switch (source.code) {
        case SDL_BUTTON_X1:
          return "MOUSE 4";
        case SDL_BUTTON_X2:
          return "MOUSE 5";
        default:
          return Upper(MouseText(source.code)) + " MOUSE";
      }
    case InputSource::Kind::PadButton:
      return PadButtonName(source.code, labels);
    case InputSource::Kind::PadStick:
      return source.code == 1 ? "RIGHT STICK" : "LEFT STICK";
  }
  return "";
}

PadLabels LabelsForPadType(int sdlControllerType) {
  switch (sdlControllerType) {
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5:
      return PadLabels::Shapes;
    default:
      return PadLabels::Letters;
  }
}

// The match is exact, case included. "generic" gives SDL's unknown type, which is 0, so callers
// can tell it from the -1 of a name not in the table.
int PadTypeFromName(const std::string& name) {
  static const std::map<std::string, int> kTypes = {
      {"xbox", SDL_CONTROLLER_TYPE_XBOXONE},
      {"playstation", SDL_CONTROLLER_TYPE_PS4},
      {"switch", SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO},
      {"generic", SDL_CONTROLLER_TYPE_UNKNOWN}};
  auto it = kTypes.find(name);
  return it == kTypes.end() ? -1 : it->second;
}

}  // namespace hadal

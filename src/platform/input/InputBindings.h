// What the controls page and the hints see of the bindings: which key or button sits in a
// binding slot, binding a new one (a source already taken by another row of the page swaps over
// rather than being doubled), going back to the shipped bindings, storing them in the user's
// bindings file, the raw key or button the player just pressed (to capture a new binding), and
// the name a hint prints for an action's bindings.
//
// A page row is an action of the gameplay map category, or the half of an axis action that a
// key drives (its scale's sign), or a stick: the pair of axis actions a controller's stick
// feeds. Slots are the row's bindings of one device family in the order the file lists them:
// the first and the second.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hadal {

enum class InputFamily { KeysAndMouse, Controller };

// How the controller in hand labels its face buttons, as its maker prints them: letters
// (south A, east B, west X, north Y) or shapes (cross, circle, square, triangle). The shoulder
// and menu buttons follow the same family (LB/RB and START, or L1/R1 and OPTIONS).
enum class PadLabels { Letters, Shapes };

struct InputSource {
  enum class Kind { None, Key, MouseButton, PadButton, PadStick };
  Kind kind = Kind::None;
  int code = 0;  // a key, mouse button or controller button; a stick: 0 left, 1 right

  bool empty() const { return kind == Kind::None; }
  InputFamily family() const {
    return kind == Kind::PadButton || kind == Kind::PadStick ? InputFamily::Controller
                                                             : InputFamily::KeysAndMouse;
  }
  friend bool operator==(const InputSource&, const InputSource&) = default;
};

// The sources that back out of a capture on each family: Escape and the east button. Their
// codes are the device library's own (the engine checks that they agree).
inline constexpr InputSource kEscapeKey{InputSource::Kind::Key, 41};
inline constexpr InputSource kEastButton{InputSource::Kind::PadButton, 1};

struct RebindTarget {
  std::string action;  // a stick: the action its x axis feeds
  // Which half of an axis action the row's keys drive, and how much a new key adds there; 1 for
  // a button action.
  float scale = 1;
  std::string stickY;  // a stick row: the action its y axis feeds ("" for any other row)
  // Which rows may not share a source, as a set of bits: two rows whose sets meet swap a source
  // rather than share it. Rows that are never read at the same moment (using a control, and
  // answering a prompt that stops the controls) may share a button.
  unsigned clashes = 1;

  bool isStick() const { return !stickY.empty(); }
};

// What a new binding cost another row: that row's slot now holds what the bound slot had (or
// nothing). `row` is -1 when the source was free. Where several rows that may share had it, each
// takes the old source, and the first is named here.
struct RebindSwap {
  int row = -1;
  int slot = -1;
  InputSource gaveBack;
};

class IInputBindings {
 public:
  virtual ~IInputBindings() = default;

  virtual InputSource Bound(const RebindTarget& target, InputFamily family, int slot) const = 0;
  // Binds `source` to slot `slot` of `rows[row]`; see RebindSwap. Takes effect at once.
  virtual RebindSwap Assign(const std::vector<RebindTarget>& rows, int row, int slot,
                            InputSource source) = 0;
  // Empties a slot (the second binding is let go).
  virtual void Clear(const RebindTarget& target, InputFamily family, int slot) = 0;
  // Back to the shipped bindings, at once.
  virtual void ResetToDefaults() = 0;
  // Writes the bindings in force to the user's bindings file, which the next run reads. False
  // with the reason when it cannot be written.
  virtual bool Save(std::string& error) = 0;

  // The first key, mouse button, controller button or stick (pushed past half way) of `family`
  // that went down at the last poll; empty when none did.
  virtual InputSource PressedNow(InputFamily family) const = 0;
  virtual bool Held(InputSource source) const = 0;
  // Any key, mouse button or controller button held, or a stick past half way.
  virtual bool AnyHeld() const = 0;

  // The name the screen shows for a source ("E", "LEFT MOUSE", "CROSS", "LEFT STICK"), in the
  // labels of the controller in hand.
  virtual std::string Name(InputSource source) const = 0;
  // An action's bindings of one family as a hint names them ("LEFT MOUSE / E"); with a scale,
  // only the half of an axis that sign drives; the dive's bindings, or the menus' for an action
  // the dive does not bind. "" when the family binds nothing there.
  virtual std::string BoundNames(std::string_view action, InputFamily family,
                                 float scale = 0) const = 0;
  virtual PadLabels padLabels() const = 0;
  // Grows whenever the bindings or the controller's labels change, so a hint rewrites itself
  // only then.
  virtual int revision() const = 0;
};

}  // namespace hadal

// Editing the bindings as the controls page does, on the plain Bindings data so that it runs
// without any device: a row's slots, binding a source with the swap, emptying a slot, and the
// bindings file written back out (Bindings::Parse reads what WriteBindingsFile writes). The
// rules are those of platform/input/InputBindings.h; only the gameplay map category is edited,
// so the menus' own keys (the way back out of any page) never move.
#pragma once

#include <string>
#include <vector>

#include "engine/input/Bindings.h"
#include "platform/input/InputBindings.h"

namespace hadal {

// The category the page edits.
inline constexpr int kRebindCategory = 0;

InputSource SlotSource(const Bindings& b, const RebindTarget& target, InputFamily family, int slot);
RebindSwap AssignSlot(Bindings& b, const std::vector<RebindTarget>& rows, int row, int slot,
                      InputSource source);
void ClearSlot(Bindings& b, const RebindTarget& target, InputFamily family, int slot);
// Works out byAction again after bindings were added, changed or removed.
void IndexBindings(Bindings& b);

// The file text for `b`, in the form docs/controls.md gives.
std::string WriteBindingsFile(const Bindings& b);

// What a screen calls a source: keys by SDL's names in capitals ("E", "LEFT SHIFT"), mouse
// buttons ("LEFT MOUSE"), controller buttons by the labels given, sticks ("LEFT STICK").
std::string SourceName(InputSource source, PadLabels labels);
// The family SDL's controller type belongs to: the shapes for the makers that print them.
PadLabels LabelsForPadType(int sdlControllerType);
// A type as the console names it ("xbox", "playstation", "switch", "generic"); -1 if unknown.
int PadTypeFromName(const std::string& name);

}  // namespace hadal

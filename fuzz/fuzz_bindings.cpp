// The bindings file: any text either reads as bindings or is a BindingsError, and bindings that
// read are written back (as the controls page stores them) to a file that reads the same.
#include "FuzzSupport.h"
#include "engine/input/BindingEditor.h"
#include "engine/input/Bindings.h"

namespace {

bool Same(const hadal::Binding& a, const hadal::Binding& b) {
  return a.action == b.action && a.category == b.category && a.source == b.source &&
         a.code == b.code && a.control == b.control && a.touchAxis == b.touchAxis &&
         a.scale == b.scale;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  hadal::Bindings b;
  try {
    b = hadal::Bindings::Parse(hadal::fuzz::Text(data, size));
    for (const auto& a : b.actions) (void)b.FindAction(a.name);
  } catch (const hadal::BindingsError&) {
    return 0;
  }
  const hadal::Bindings again = hadal::Bindings::Parse(hadal::WriteBindingsFile(b));
  if (again.bindings.size() != b.bindings.size() || again.actions.size() != b.actions.size())
    __builtin_trap();
  for (std::size_t i = 0; i < b.bindings.size(); ++i)
    if (!Same(again.bindings[i], b.bindings[i])) __builtin_trap();
  return 0;
}

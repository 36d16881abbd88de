// The bindings file: any text either reads as bindings or is a BindingsError.
#include "FuzzSupport.h"
#include "engine/input/Bindings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const hadal::Bindings b = hadal::Bindings::Parse(hadal::fuzz::Text(data, size));
    for (const auto& a : b.actions) (void)b.FindAction(a.name);
  } catch (const hadal::BindingsError&) {
  }
  return 0;
}

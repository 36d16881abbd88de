// The progress record container, as a continue reads it: any text either turns into records
// or is an error, and records that came out of a text go back to the same text.
#include <cstdlib>
#include <stdexcept>

#include "FuzzSupport.h"
#include "game/core/SaveLoadManagerScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Manager = hadal::SaveLoadManagerScript;
  const std::string text(hadal::fuzz::Text(data, size));
  Manager::SaveDataClass container;
  try {
    container = Manager::Deserialize<Manager::SaveDataClass>(text);
  } catch (const std::exception&) {
    return 0;
  }
  std::string once;
  try {
    once = Manager::Serialize(container);
  } catch (const std::exception&) {
    return 0;  // a value that cannot be written (a NaN read from a bad text) is refused
  }
  const auto again = Manager::Deserialize<Manager::SaveDataClass>(once);
  if (Manager::Serialize(again) != once) std::abort();
  return 0;
}

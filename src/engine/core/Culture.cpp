#include "platform/Culture.h"

#include <clocale>
#include <locale>

namespace hadal {
namespace {
std::string gCulture = "invariant";
}

// Only cultures that write numbers like en-US are supported: the game never shows numbers any
// other way, so each maps to the classic locale for the libraries.
void SetNumberCulture(const std::string& name) {
  gCulture = name;
  std::locale::global(std::locale::classic());
  std::setlocale(LC_NUMERIC, "C");
}

const std::string& CurrentNumberCulture() {
  return gCulture;
}

}  // namespace hadal

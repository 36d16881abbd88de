// The number culture of the game thread. Every conversion between numbers and text in the game
// uses "." as the decimal point and no digit grouping; setting the culture also makes the C and
// C++ library conversions follow that, whatever the process locale was.
#pragma once

#include <string>

namespace hadal {

void SetNumberCulture(const std::string& name);
const std::string& CurrentNumberCulture();

}  // namespace hadal

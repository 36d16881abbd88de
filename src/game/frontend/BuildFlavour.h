// Which device the program is built for, fixed when it is built: the touch flavour (a phone or
// tablet, configured with HADAL_TOUCH) or the desktop one. Nothing is decided at run time.
#pragma once

namespace hadal {

#ifdef HADAL_TOUCH
inline constexpr bool kTouchBuild = true;
#else
inline constexpr bool kTouchBuild = false;
#endif

}  // namespace hadal

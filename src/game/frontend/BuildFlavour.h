// Which device the program is built for, fixed when it is built: the touch flavour (a phone or
// tablet, configured with HADAL_TOUCH) or the desktop one. Nothing is decided at run time.
#pragma once

// Only the flavour sources (HADAL_FLAVOUR_SOURCES in src/CMakeLists.txt) are built once per
// flavour; any other source is shared by both, so reading the flavour there would give the
// touch page the desktop's.
#ifndef HADAL_FLAVOUR_SOURCE
#error "BuildFlavour.h is for the flavour sources only: add this file to HADAL_FLAVOUR_SOURCES"
#endif

namespace hadal {

#ifdef HADAL_TOUCH
inline constexpr bool kTouchBuild = true;
#else
inline constexpr bool kTouchBuild = false;
#endif

}  // namespace hadal

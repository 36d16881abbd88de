#include "engine/app/HeapSettings.h"

#include <cstdlib>  // before the test below: the C library's own headers say whether it is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace hadal {

#if defined(__GLIBC__)
namespace {

// glibc raises its threshold for handing large blocks to the system up to the largest block
// freed so far, so after start-up blocks of a megabyte stay in the heap once freed. Fixing it
// gives every large block back when it goes.
constexpr int kMapThreshold = 256 * 1024;
// Fixing one threshold also fixes the other: the heap's top would be trimmed whenever 128 kB
// of it lie free, and the GL driver frees and takes back about that much in every draw, so the
// heap would shrink and grow dozens of times a frame. Four megabytes keeps the game scene's
// frames from moving the heap's top at all (one megabyte still moves it some seventeen times a
// frame), for about a megabyte and a half more resident memory. The scene change's explicit
// trim still hands back whatever a scene left behind.
constexpr int kTrimThreshold = 4 * 1024 * 1024;

}  // namespace
#endif

void ApplyHeapSettings() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, kMapThreshold);
  mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
#endif
}

}  // namespace hadal

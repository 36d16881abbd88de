#include "engine/services/UserDataSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace hadal {

void SyncUserData() {
#ifdef __EMSCRIPTEN__
  // The page sets the hook when it mounted the folder on IndexedDB; under node there is none.
  EM_ASM({
    if (Module["syncUserData"]) Module["syncUserData"]();
  });
#endif
}

}  // namespace hadal

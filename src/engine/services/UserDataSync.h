// After the user data folder changed: in the browser the folder lives in memory and is copied
// to the page's IndexedDB store here, so saves survive a reload. Nothing to do on the desktop.
#pragma once

namespace hadal {

void SyncUserData();

}  // namespace hadal

// The class-wide fields the game keeps, as the game itself has them: the storage mount's caches
// and its `me`, the front end's announcements and its once-per-run flags, the master volume to
// come back to, and the load a game scene is waiting for. A program runs one game, so they start
// with the program; a host that runs several games in one process (the test engine, one per
// test) calls this before each so that none inherits the last one's state.
#pragma once

namespace hadal {

void ResetGameClassFields();

}  // namespace hadal

// How the game's heap gives memory back to the system, set once at the start of every program
// that draws the game (the game itself and the frame benchmark), so that a figure measured
// there is the figure that ships.
#pragma once

namespace hadal {

// Large blocks (a sound's samples, a picture read back) go to the system as soon as they are
// freed, while the top of the heap keeps a few megabytes free for the driver's per-draw
// buffers instead of giving them back and asking for them again every frame.
void ApplyHeapSettings();

}  // namespace hadal

// The digest a replay checks at its end: 16 hex digits hashing the open scene's name, the
// frame count and what the scene's IReplayState reports (the save objects' records and the
// submarine's pose). Two runs that end alike give the same digest.
#pragma once

#include <string>

namespace hadal {

class Engine;

std::string StateDigest(Engine& engine);

}  // namespace hadal

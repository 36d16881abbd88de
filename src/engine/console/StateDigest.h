// The digest a replay checks at its end: 16 hex digits hashing the open scene's name, the
// frame count and what the scene's IReplayState reports. Two runs that end alike give the same
// digest.
#pragma once

#include <string>

namespace hadal {

class Engine;

// What a digest covers. A recording that names its seed and first scene (its `recording`
// line) hashes the poses of what the player moves by hand as well; one made before that line
// existed is checked as it was made: the save records and the submarine's position and
// rotation.
enum class DigestForm { RecordsAndSub, WithPoses };

std::string StateDigest(Engine& engine, DigestForm form = DigestForm::WithPoses);

}  // namespace hadal

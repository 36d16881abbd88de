// Makes the samples of a sound recipe. The result depends only on the recipe (noise comes from
// each layer's seed), so a sound is the same on every run and every machine.
#pragma once

#include "engine/audio/Pcm.h"
#include "engine/audio/SoundRecipe.h"

namespace hadal {

class SoundSynth {
 public:
  static Pcm Render(const SoundRecipe& recipe);
};

}  // namespace hadal

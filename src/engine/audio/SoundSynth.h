// Makes the samples of a sound recipe. The result depends only on the recipe (noise comes from
// each layer's seed), so a sound is the same on every run and every machine.
#pragma once

#include <atomic>
#include <optional>

#include "engine/audio/Pcm.h"
#include "engine/audio/SoundRecipe.h"

namespace hadal {

class SoundSynth {
 public:
  static Pcm Render(const SoundRecipe& recipe);
  // The same samples, or nullopt as soon as `stop` is set: a long sound (a music bed takes tens
  // of milliseconds) is given up part way when the game quits, instead of finished for nobody.
  static std::optional<Pcm> Render(const SoundRecipe& recipe, const std::atomic<bool>& stop);
};

}  // namespace hadal

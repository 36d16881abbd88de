// Sound recipes: any text either reads as a recipe or is a RecipeError; a recipe small enough
// to make quickly is also synthesised, which must end and stay within [-1, 1].
#include <cmath>
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynth.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  hadal::SoundRecipe r;
  try {
    r = hadal::SoundRecipe::Parse(hadal::fuzz::Text(data, size));
  } catch (const hadal::RecipeError&) {
    return 0;
  }
  // The work synthesis would take, in samples; big recipes are only parsed.
  double work = (r.duration + r.loopCrossfade) * r.sampleRate;
  for (const auto& l : r.layers) {
    const double repeats =
        l.repeat > 0 ? std::ceil((r.duration + r.loopCrossfade - l.start) / l.repeat) : 1;
    work += repeats * l.length * r.sampleRate;
  }
  if (work > 2e5) return 0;
  const hadal::Pcm pcm = hadal::SoundSynth::Render(r);
  for (float s : pcm.samples)
    if (!(s >= -1 && s <= 1)) std::abort();
  return 0;
}

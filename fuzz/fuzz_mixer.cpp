// The mixer file: any text either reads as a mixer or is a MixerError; a mixer that reads
// gives a finite gain for every group.
#include <cmath>
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/audio/Mixer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    hadal::Mixer m = hadal::Mixer::Parse(hadal::fuzz::Text(data, size));
    for (const char* level : {"MasterVolume", "MusicVolume", "SfxVolume", "EnvironmentVolume"})
      m.SetFloat(level, -12);
    for (const char* group : {"Master", "Music", "SFX", "Environment", "Cabin", "A"})
      if (!std::isfinite(m.GroupGain(group))) std::abort();
  } catch (const hadal::MixerError&) {
  }
  return 0;
}

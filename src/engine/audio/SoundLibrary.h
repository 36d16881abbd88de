// Every sound the game can play, by name: the recipes (NAME.json) and WAV files (NAME.wav) of
// one folder. Recipes are read at load; their samples are made the first time they are asked
// for and kept until released. A broken file costs one log line naming it, and the other
// sounds still load. A sound device keeps its own copy of the samples, so its backend makes
// them from the recipes itself (SoundQueue) and releases what it has handed over.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Pcm.h"
#include "engine/audio/SoundRecipe.h"

namespace hadal {

class ILog;

class SoundLibrary {
 public:
  static SoundLibrary Load(const std::string& dir, ILog* log);

  void Add(const std::string& name, SoundRecipe recipe);
  void Add(const std::string& name, Pcm pcm);

  bool Has(std::string_view name) const { return entries_.find(name) != entries_.end(); }
  // Seconds; 0 for an unknown name.
  float Length(std::string_view name) const;
  // Mono samples (made on the first call); nullptr for an unknown name, or for a WAV file's
  // whose samples were released.
  const Pcm* Samples(std::string_view name);
  // The recipe of a made sound; nullptr for a WAV file or an unknown name.
  const SoundRecipe* Recipe(std::string_view name) const;
  // Frees the samples (the length stays known).
  void ReleaseSamples(std::string_view name);
  std::vector<std::string> Names() const;

 private:
  struct Entry {
    std::optional<SoundRecipe> recipe;
    std::optional<Pcm> pcm;
    float seconds = 0;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace hadal

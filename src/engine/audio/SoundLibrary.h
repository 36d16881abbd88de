// Every sound the game can play, by name: the recipes (NAME.json) and WAV files (NAME.wav) of
// one folder. Recipes are read at load; their samples are made the first time they are asked
// for and kept. A broken file costs one log line naming it, and the other sounds still load.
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
  // Mono samples (made on the first call); nullptr for an unknown name.
  const Pcm* Samples(std::string_view name);
  std::vector<std::string> Names() const;

 private:
  struct Entry {
    std::optional<SoundRecipe> recipe;
    std::optional<Pcm> pcm;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace hadal

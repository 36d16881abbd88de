/*
 * Builds a table of sounds by name from a folder, each entry holding a recipe or samples and a
 * length worked out when it is added. Length therefore answers without any synthesis, also after
 * the samples are released. Samples renders a recipe on demand and keeps the result in the entry.
 */
#include "engine/audio/SoundLibrary.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/SoundSynth.h"
#include "engine/audio/WavFile.h"
#include "engine/core/FileText.h"
#include "platform/Log.h"

namespace hadal {

namespace fs = std::filesystem;

namespace {

// Rethrows a read failure as RecipeError, the type a parse failure has too.
std::string ReadText(const fs::path& path) {
  try {
    return ReadDataFile(path.string());
  } catch (const FileTextError& e) {
    throw RecipeError(e.what());
  }
}

// Sorted, so that the order of loading (and of any log lines) is the same everywhere.
std::vector<fs::path> FilesIn(const std::string& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

SoundLibrary SoundLibrary::Load(const std::string& dir, ILog* log) {
  SoundLibrary lib;
  for (const fs::path& file : FilesIn(dir)) {
    // The name drops the extension, so of door.json and door.wav the WAV, sorted later, replaces
    // the recipe.
    const std::string name = file.stem().string();
    try {
      if (file.extension() == ".json") {
        lib.Add(name, SoundRecipe::Parse(ReadText(file)));
      } else if (file.extension() == ".wav") {
        lib.Add(name, WavFile::Read(file.string()).Mono());
      }
    } catch (const std::exception& e) {
      if (log) log->Write(LogLevel::Error, "sound " + file.string() + ": " + e.what());
    }
  }
  return lib;
}

void SoundLibrary::Add(const std::string& name, SoundRecipe recipe) {
  // A recipe's length is known without making it, so headless runs never synthesize.
  const float seconds =
      static_cast<float>(std::lround(recipe.duration * static_cast<float>(recipe.sampleRate))) /
      static_cast<float>(recipe.sampleRate);
  entries_[name] = Entry{std::move(recipe), std::nullopt, seconds};
}

void SoundLibrary::Add(const std::string& name, Pcm pcm) {
  // Taken before the move below empties pcm.
  const float seconds = pcm.seconds();
  entries_[name] = Entry{std::nullopt, std::move(pcm), seconds};
}

float SoundLibrary::Length(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? 0 : it->second.seconds;
}

const SoundRecipe* SoundLibrary::Recipe(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() || !it->second.recipe ? nullptr : &*it->second.recipe;
}

void SoundLibrary::ReleaseSamples(std::string_view name) {
  if (auto it = entries_.find(name); it != entries_.end()) it->second.pcm.reset();
}

const Pcm* SoundLibrary::Samples(std::string_view name) {
  auto it = entries_.find(name);
  if (it == entries_.end()) return nullptr;
  Entry& e = it->second;
  if (!e.pcm && !e.recipe) return nullptr;
  // Rendering runs on the calling thread. The pointer returned points into the entry, so it holds
  // until the samples are released or the name is added again.
  if (!e.pcm) e.pcm = SoundSynth::Render(*e.recipe);
  return &*e.pcm;
}

std::vector<std::string> SoundLibrary::Names() const {
  std::vector<std::string> out;
  for (const auto& [name, e] : entries_) out.push_back(name);
  return out;
}

}  // namespace hadal

/*
 * Keeps scenes and templates in two maps keyed by name, filled from folders or from text, without
 * opening the files. Read loads and parses an entry when it is first asked for and returns the
 * kept document after that. The build list only affects the order in which SceneNames lists
 * scenes, and IndexOf and NameAt both count in that order.
 */
#include "engine/core/SceneStore.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/FileText.h"

namespace hadal {
namespace fs = std::filesystem;

SceneStore::SceneStore(const std::string& assetDir) {
  // Without an asset folder the store starts empty and is filled through the Add methods.
  if (assetDir.empty()) return;
  AddDir(scenes_, assetDir + "/scenes");
  AddDir(templates_, assetDir + "/templates");
  // AddDir takes in every .json file, so the build list was added as a scene named "build" and has
  // to come out again.
  scenes_.erase("build");
  // A broken build list is kept as a message, not thrown: the store is built inside the
  // world's constructor, and the program reports it as it does a missing scene.
  const std::string build = assetDir + "/scenes/build.json";
  std::error_code ec;
  if (!fs::exists(build, ec)) return;
  try {
    const Value order = ParseJson(ReadDataFile(build));
    if (!order.isArray()) throw std::runtime_error("expected an array of scene names");
    for (const Value& v : order.asArray()) {
      if (!v.isString()) throw std::runtime_error("expected an array of scene names");
      buildOrder_.push_back(v.asString());
    }
  } catch (const std::exception& e) {
    // Drops names read before the error, so a broken list gives no order at all instead of half of
    // one.
    buildOrder_.clear();
    buildError_ = "scenes/build.json: " + std::string(e.what());
  }
}

// With the error code, a folder that cannot be opened adds nothing instead of throwing. A file
// "assets/scenes/main.json" gets the key "main" and the label "scenes/main.json"; a name already
// present is replaced.
void SceneStore::AddDir(std::map<std::string, Entry>& into, const std::string& dir) {
  std::error_code ec;
  for (const auto& f : fs::directory_iterator(dir, ec)) {
    if (f.path().extension() != ".json") continue;
    Entry e;
    e.label = f.path().parent_path().filename().string() + "/" + f.path().filename().string();
    e.path = f.path().string();
    into[f.path().stem().string()] = std::move(e);
  }
}

void SceneStore::AddSceneDir(const std::string& dir) {
  AddDir(scenes_, dir);
}

void SceneStore::AddSceneText(const std::string& name, const std::string& json) {
  Entry e;
  e.label = name + ".json";
  e.text = json;
  scenes_[name] = std::move(e);
}

void SceneStore::AddTemplateText(const std::string& name, const std::string& json) {
  Entry e;
  e.label = name + ".json";
  e.text = json;
  templates_[name] = std::move(e);
}

// Listed names without a scene are skipped and take no index: with a, b, c in the build list and
// no scene b, c has index 1. The rest follow in the map's sorted order.
std::vector<std::string> SceneStore::SceneNames() const {
  std::vector<std::string> names;
  for (const auto& n : buildOrder_)
    if (scenes_.count(n)) names.push_back(n);
  for (const auto& [n, e] : scenes_)
    if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  return names;
}

// Worked out afresh on each call, so an index can change when scenes are added.
int SceneStore::IndexOf(const std::string& name) const {
  const auto names = SceneNames();
  const auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

std::string SceneStore::NameAt(int index) const {
  const auto names = SceneNames();
  return index >= 0 && index < static_cast<int>(names.size()) ? names[index] : std::string();
}

std::string SceneStore::SceneLabel(const std::string& name) const {
  auto it = scenes_.find(name);
  return it == scenes_.end() ? name : it->second.label;
}

std::string SceneStore::TemplateLabel(const std::string& name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? name : it->second.label;
}

// The returned reference points into the map entry and sees a new document if the same name is
// added again and read.
const Value& SceneStore::Read(std::map<std::string, Entry>& from, const std::string& name,
                              const char* what) {
  auto it = from.find(name);
  if (it == from.end()) throw SceneError(std::string("no ") + what + " named \"" + name + "\"");
  Entry& e = it->second;
  if (!e.parsed) {
    // An entry given as text has no path and goes straight to parsing.
    if (!e.path.empty()) {
      try {
        e.text = ReadDataFile(e.path);
      } catch (const FileTextError& ex) {
        throw SceneError(e.label + ": " + ex.what());
      }
    }
    try {
      e.doc = ParseJson(e.text);
    } catch (const std::exception& ex) {
      throw SceneError(e.label + ": not valid JSON: " + ex.what());
    }
    // Set only after both steps succeed, so a file that failed is read again on the next request.
    e.parsed = true;
  }
  return e.doc;
}

}  // namespace hadal

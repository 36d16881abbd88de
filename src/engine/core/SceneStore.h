// The scene and template files the world knows by name, with each scene's index in the build
// list (assets/scenes/build.json, then any other scene in name order). Files are read and
// parsed on first use and kept.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace hadal {

// A scene or template that cannot be read or built; the message names the file, the object
// and the field.
struct SceneError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SceneStore {
 public:
  explicit SceneStore(const std::string& assetDir);

  // Adds every *.json in a folder as a scene (used for test fixtures).
  void AddSceneDir(const std::string& dir);
  // Scenes and templates given as text (unit tests).
  void AddSceneText(const std::string& name, const std::string& json);
  void AddTemplateText(const std::string& name, const std::string& json);

  bool HasScene(const std::string& name) const { return scenes_.count(name) != 0; }
  bool HasTemplate(const std::string& name) const { return templates_.count(name) != 0; }
  // -1 when unknown.
  int IndexOf(const std::string& name) const;
  std::string NameAt(int index) const;
  std::vector<std::string> SceneNames() const;

  const Value& Scene(const std::string& name) { return Read(scenes_, name, "scene"); }
  const Value& Template(const std::string& name) { return Read(templates_, name, "template"); }
  std::string SceneLabel(const std::string& name) const;
  // Why scenes/build.json could not be used ("" when it could or there is none).
  const std::string& buildError() const { return buildError_; }
  std::string TemplateLabel(const std::string& name) const;

 private:
  struct Entry {
    std::string label;  // file name for messages
    std::string path;   // empty when given as text
    std::string text;
    bool parsed = false;
    Value doc;
  };
  const Value& Read(std::map<std::string, Entry>& from, const std::string& name, const char* what);
  void AddDir(std::map<std::string, Entry>& into, const std::string& dir);

  std::map<std::string, Entry> scenes_;
  std::map<std::string, Entry> templates_;
  std::vector<std::string> buildOrder_;
  std::string buildError_;
};

}  // namespace hadal

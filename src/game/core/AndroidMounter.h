// The storage mount: the first component to run. At creation it fixes the number culture,
// becomes the one mount (`me`), keeps its object alive for the whole run, reads the two storage
// files "progress" and "settings" into class-wide caches and opens "Menu". It is then the write
// path for both files; everything else reads the caches, never the store.
#pragma once

#include <string>

#include "platform/SceneObject.h"

namespace hadal {

class AndroidMounter : public Component {
  HADAL_COMPONENT(AndroidMounter)
 public:
  static inline Ref<AndroidMounter> me;
  static inline std::string fileReadOut;
  static inline std::string cachedProgress;
  static inline std::string cachedSettings;

  void OnCreate() override;

  // The one mount, made at once when the run started in another scene than the boot scene
  // (`--scene`): it reads the caches as the boot mount does but opens no scene.
  static AndroidMounter& Mount(World& world);

  // Reads both files into the caches and opens "Menu".
  void Initialize();
  void ReadFile(std::string file, std::string defaultData);
  void ReadSaveDataData(std::string file, std::string defaultFile);
  // Stores the text and flushes the store at once, then updates the matching cache; when the
  // flush fails it throws and nothing has changed.
  void WriteFile(std::string file, std::string data);
  // Stores only: no cache update, no flush.
  void WriteSaveDataData(std::string file, std::string data);

 private:
  // Whether a mount being made opens "Menu" (the boot scene's does).
  static inline bool opensMenu_ = true;

 public:
  static void Declare(Declaration<AndroidMounter>& d) {
    d.classField("me", &AndroidMounter::me)
        .classField("fileReadOut", &AndroidMounter::fileReadOut)
        .classField("cachedProgress", &AndroidMounter::cachedProgress)
        .classField("cachedSettings", &AndroidMounter::cachedSettings)
        .operation("Initialize", &AndroidMounter::Initialize)
        .operation("ReadFile", &AndroidMounter::ReadFile)
        .operation("ReadSaveDataData", &AndroidMounter::ReadSaveDataData)
        .operation("WriteFile", &AndroidMounter::WriteFile)
        .operation("WriteSaveDataData", &AndroidMounter::WriteSaveDataData);
  }
};

}  // namespace hadal

// The storage mount: the first component to run. At creation it fixes the number culture,
// becomes the one mount (`me`), keeps its object alive for the whole run, reads the two storage
// files "progress" and "settings" into class-wide caches and opens "Menu". It is then the write
// path for both files; everything else reads the caches, never the store.
//
// A stored progress text that does not read back cleanly as a save container is the one text
// the caches do not hold as stored: Continue could only start that dive from the beginning,
// and its next checkpoint would write over the text. So it is kept as a copy beside the store
// first, `progressNotice` tells the player (on the menu) where, and the progress cache is
// emptied, which greys Continue as on a first run. The stored text itself is left for the next
// checkpoint to replace.
#pragma once

#include <string>

#include "game/frontend/BrightnessCalibrationScript.h"
#include "platform/SceneObject.h"

namespace hadal {

class AndroidMounter : public Component {
  HADAL_COMPONENT(AndroidMounter)
 public:
  static inline Ref<AndroidMounter> me;
  static inline std::string fileReadOut;
  static inline std::string cachedProgress;
  static inline std::string cachedSettings;
  // What the menu tells the player about the saved dive: "" while it reads cleanly, otherwise
  // that it could not be read and where its copy is kept. It stays for the run.
  static inline std::string progressNotice;
  // The boot scene's brightness screen: on the first start (no brightness chosen yet) it comes
  // before the menu and opens the menu itself once the player has chosen.
  Ref<BrightnessCalibrationScript> Calibration;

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
  // The cached progress text could not be used (`why`, from its reading or its loading): a
  // copy is kept, the notice says where, one log line says why, and the cache is emptied.
  void SetProgressAside(const std::string& why);

 private:
  // Whether a mount being made opens "Menu" (the boot scene's does).
  static inline bool opensMenu_ = true;
  void ReadBothFiles();

 public:
  static void Declare(Declaration<AndroidMounter>& d) {
    d.field("Calibration", &AndroidMounter::Calibration)
        .classField("me", &AndroidMounter::me)
        .classField("fileReadOut", &AndroidMounter::fileReadOut)
        .classField("cachedProgress", &AndroidMounter::cachedProgress)
        .classField("cachedSettings", &AndroidMounter::cachedSettings)
        .classField("progressNotice", &AndroidMounter::progressNotice)
        .operation("Initialize", &AndroidMounter::Initialize)
        .operation("ReadFile", &AndroidMounter::ReadFile)
        .operation("ReadSaveDataData", &AndroidMounter::ReadSaveDataData)
        .operation("WriteFile", &AndroidMounter::WriteFile)
        .operation("WriteSaveDataData", &AndroidMounter::WriteSaveDataData);
  }
};

}  // namespace hadal

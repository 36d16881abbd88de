#include "game/core/AndroidMounter.h"

#include "game/common/GameNames.h"
#include "platform/Culture.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(AndroidMounter);

void AndroidMounter::OnCreate() {
  SetNumberCulture("en-US");
  me = this;
  world().DontDestroyOnLoad(object());
  if (opensMenu_) {
    Initialize();
  } else {
    ReadFile("progress", "");
    cachedProgress = fileReadOut;
    ReadFile("settings", "");
    cachedSettings = fileReadOut;
  }
}

AndroidMounter& AndroidMounter::Mount(World& w) {
  if (me) return *me;
  SceneObject& o = w.CreateObject("StorageMount");
  opensMenu_ = false;
  AndroidMounter& m = o.AddComponent<AndroidMounter>();
  opensMenu_ = true;
  return m;
}

void AndroidMounter::Initialize() {
  ReadFile("progress", "");
  cachedProgress = fileReadOut;
  ReadFile("settings", "");
  cachedSettings = fileReadOut;
  world().LoadScene(SceneName::Menu);
}

void AndroidMounter::ReadFile(std::string file, std::string defaultData) {
  ReadSaveDataData(std::move(file), std::move(defaultData));
}

// A key holding "" reads the same as a missing key: the default.
void AndroidMounter::ReadSaveDataData(std::string file, std::string defaultFile) {
  IPreferenceStore& store = *services().prefs;
  const std::string stored = store.HasKey(file) ? store.GetString(file) : std::string();
  fileReadOut = stored.empty() ? std::move(defaultFile) : stored;
}

void AndroidMounter::WriteFile(std::string file, std::string data) {
  if (file == "settings") cachedSettings = data;
  if (file == "progress") cachedProgress = data;
  IPreferenceStore& store = *services().prefs;
  store.SetString(file, data);
  store.Save();
}

void AndroidMounter::WriteSaveDataData(std::string file, std::string data) {
  services().prefs->SetString(file, data);
}

}  // namespace hadal

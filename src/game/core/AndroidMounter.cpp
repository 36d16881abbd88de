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
    ReadFile(StorageKey::Progress, "");
    cachedProgress = fileReadOut;
    ReadFile(StorageKey::Settings, "");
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
  ReadFile(StorageKey::Progress, "");
  cachedProgress = fileReadOut;
  ReadFile(StorageKey::Settings, "");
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

// The cache takes the new text only once it is on disk: a failed write (a full disk, a
// read-only folder) leaves the cache, the store and the file as they were, and throws.
void AndroidMounter::WriteFile(std::string file, std::string data) {
  IPreferenceStore& store = *services().prefs;
  const bool had = store.HasKey(file);
  const std::string old = had ? store.GetString(file) : std::string();
  store.SetString(file, data);
  try {
    store.Save();
  } catch (...) {
    store.SetString(file, old);
    throw;
  }
  if (file == StorageKey::Settings) cachedSettings = std::move(data);
  if (file == StorageKey::Progress) cachedProgress = std::move(data);
}

void AndroidMounter::WriteSaveDataData(std::string file, std::string data) {
  services().prefs->SetString(file, data);
}

}  // namespace hadal

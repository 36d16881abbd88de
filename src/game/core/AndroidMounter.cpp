#include "game/core/AndroidMounter.h"

#include "game/common/GameNames.h"
#include "game/common/PlayerOptions.h"
#include "game/core/HeadphonesOption.h"
#include "game/core/SaveLoadManagerScript.h"
#include "game/frontend/FinalPictureGamma.h"
#include "platform/Culture.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(AndroidMounter);

void AndroidMounter::OnCreate() {
  SetNumberCulture("en-US");
  me = this;
  world().DontDestroyOnLoad(object());
  if (opensMenu_)
    Initialize();
  else
    ReadBothFiles();
  object().AddComponent<FinalPictureGamma>();
  // The options that act on devices for the whole run live beside the mount that read them.
  if (!object().GetComponent<HeadphonesOption>()) object().AddComponent<HeadphonesOption>();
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
  ReadBothFiles();
  if (Calibration && !OptionsInForce::current.brightnessSet) return;
  world().LoadScene(SceneName::Menu);
}

void AndroidMounter::ReadBothFiles() {
  ReadFile(StorageKey::Progress, "");
  cachedProgress = fileReadOut;
  ReadFile(StorageKey::Settings, "");
  cachedSettings = fileReadOut;
  if (const IPreferenceStore* prefs = services().prefs)
    OptionsInForce::current = ReadPlayerOptions(*prefs, services().log);
  progressNotice.clear();
  if (cachedProgress.empty()) return;
  // The same reading a continue does, so that what it would refuse is caught here, while
  // nothing has written over it yet.
  try {
    SaveLoadManagerScript::Deserialize<SaveLoadManagerScript::SaveDataClass>(cachedProgress);
  } catch (const std::exception& e) {
    SetProgressAside(e.what());
  }
}

void AndroidMounter::SetProgressAside(const std::string& why) {
  std::string copy, noCopy;
  try {
    copy = services().prefs->KeepCopy(StorageKey::Progress, cachedProgress);
  } catch (const std::exception& e) {
    noCopy = e.what();
  }
  if (copy.empty())
    progressNotice =
        "The saved dive could not be read, and no copy of it could be kept (" + noCopy + ").";
  else
    progressNotice = "The saved dive could not be read. A copy of it is kept as " + copy + ".";
  if (ILog* log = services().log)
    log->Write(LogLevel::Error, "saved progress could not be read (" + why + "); " +
                                    (copy.empty() ? "no copy could be kept: " + noCopy
                                                  : "a copy is kept as " + copy));
  cachedProgress.clear();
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

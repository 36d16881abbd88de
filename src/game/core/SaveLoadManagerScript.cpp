#include "game/core/SaveLoadManagerScript.h"

#include <cstdio>

#include "game/common/GameNames.h"
#include "game/core/AndroidMounter.h"
#include "game/core/ISaveObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/ui/TextElement.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(SaveLoadManagerScript);

void SaveLoadManagerScript::OnFirstFrame() {
  AndroidMounter::Mount(world());  // a run started in this scene has a store too
  if (SceneObject* p = world().FindIncludingInactive(ObjectName::Persist))
    persist = p->GetComponent<PersistScript>();
  if (SceneObject* c = world().FindIncludingInactive(ObjectName::CheckpointPrompt))
    CheckpointPrompt = c->GetComponent<FadeInCanvasGroup>();
  waitingForLoad = true;
}

// A load that fails clears the request all the same: a bad stored text would otherwise be
// tried again on every frame. The scene keeps the state it had when the load stopped, and the
// text is set aside as one the boot found unreadable is (a copy kept, the menu told), before
// this run's first checkpoint writes over it.
void SaveLoadManagerScript::OnFrame() {
  if (persist && persist->DoLoad) {
    try {
      DoLoadEnumer(StorageKey::Progress);
    } catch (const std::exception& e) {
      AndroidMounter::Mount(world()).SetProgressAside(e.what());
    }
    persist->DoLoad = false;
  } else {
    waitingForLoad = false;
  }
}

// The prompt tells the truth: when the progress cannot be written it says so (and the log
// says why), and the last good save stays the one a continue loads.
void SaveLoadManagerScript::ActivateCheckpoint() {
  bool saved = true;
  try {
    DoSave(StorageKey::Progress);
  } catch (const std::exception& e) {
    saved = false;
    if (ILog* log = services().log)
      log->Write(LogLevel::Error,
                 std::string("checkpoint progress could not be saved: ") + e.what());
  }
  if (!CheckpointPrompt) return;
  if (auto* text =
          CheckpointPrompt->object().GetComponentInChildrenIncludingInactive<TextElement>()) {
    if (savedPromptText_.empty()) savedPromptText_ = text->text;
    text->text = saved ? savedPromptText_ : kNotSavedPrompt;
  }
  CheckpointPrompt->ResetThis();
}

void SaveLoadManagerScript::DoSave(std::string) {
  DoSaveEnumer(StorageKey::Progress);
}

void SaveLoadManagerScript::DoSaveEnumer(std::string filename) {
  const SaveDataClass container = PopulateSaveData();
  const std::string text = Serialize(container);  // throws before anything is written
  AndroidMounter::Mount(world()).WriteFile(filename, text);
}

namespace {

// One line of a scene object's world pose (and scale) for the replay digest, with every float
// to the digit that gives it back, so a step of a millimetre or a sliver of a degree tells.
std::string PoseLine(const char* what, const SceneObject* o) {
  if (!o) return std::string("\n") + what + " none";
  const Vec3 p = o->transform().position();
  const Quat q = o->transform().rotation();
  const Vec3 s = o->transform().localScale();
  char line[256];
  std::snprintf(line, sizeof line, "\n%s %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g", what,
                p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z);
  return line;
}

}  // namespace

std::string SaveLoadManagerScript::ReplayStateText() {
  std::string text = Serialize(PopulateSaveData());
  if (const SceneObject* sub = world().FindActive(ObjectName::FakeSub)) {
    const Vec3 p = sub->transform().position();
    const Quat q = sub->transform().rotation();
    char pose[160];
    std::snprintf(pose, sizeof pose, "\nsub %.9g %.9g %.9g %.9g %.9g %.9g %.9g", p.x, p.y, p.z, q.x,
                  q.y, q.z, q.w);
    text += pose;
  }
  return text;
}

// The save records miss what a player's hands change between checkpoints: where the player
// stands in the cabin and where they look, and the submarine's whole transform.
std::string SaveLoadManagerScript::ReplayPoseText() {
  return PoseLine("sub", world().FindActive(ObjectName::FakeSub)) +
         PoseLine("player", world().FindActive(ObjectName::Player)) +
         PoseLine("view", world().FindActive(ObjectName::PlayerCamera));
}

SaveLoadManagerScript::SaveDataClass SaveLoadManagerScript::PopulateSaveData() {
  SaveDataClass container;
  for (Component* c : world().AllActiveComponents())
    if (auto* s = dynamic_cast<ISaveObject*>(c)) container.Data[s->MyID()] = s->SaveData();
  return container;
}

void SaveLoadManagerScript::DoLoad(std::string name) {
  DoLoadEnumer(std::move(name));
}

void SaveLoadManagerScript::DoLoadEnumer(std::string) {
  waitingForLoad = false;
  const SaveDataClass container = Deserialize<SaveDataClass>(AndroidMounter::cachedProgress);
  for (Component* c : world().AllActiveComponents()) {
    auto* s = dynamic_cast<ISaveObject*>(c);
    if (!s) continue;
    auto it = container.Data.find(s->MyID());
    if (it != container.Data.end()) s->LoadData(it->second);
  }
}

void SaveLoadManagerScript::TriggerLoad(std::string name) {
  if (persist) {
    persist->LoadName = name;
    persist->DoLoad = true;
  }
  world().LoadScene(world().activeSceneIndex());
}

}  // namespace hadal

// The save/load manager on "GameManager". A checkpoint has it collect every active save
// object's record into one container, turn it into pretty-printed JSON and write it as the
// storage file "progress". On its first frame step in a game scene opened with a load request it
// turns the cached progress text back into records and hands each save object its own.
#pragma once

#include <any>
#include <map>
#include <stdexcept>
#include <string>

#include "game/common/FadeInCanvasGroup.h"
#include "game/core/PersistScript.h"
#include "platform/ReplayState.h"
#include "platform/Serializer.h"

namespace hadal {

class SaveLoadManagerScript : public Component, public IReplayState {
  HADAL_COMPONENT(SaveLoadManagerScript)
 public:
  // The save container: one record per save object, keyed by its ID.
  struct SaveDataClass {
    static constexpr const char* kTypeName = "SaveLoadManagerScript.SaveDataClass";
    std::map<std::string, std::any> Data;
    static void Declare(Declaration<SaveDataClass>& d) { d.field("Data", &SaveDataClass::Data); }
  };

  // What the checkpoint prompt says when the progress could not be written.
  static constexpr const char* kNotSavedPrompt = "Checkpoint reached: progress could not be saved";

  static inline bool waitingForLoad = false;
  Ref<PersistScript> persist;
  Ref<FadeInCanvasGroup> CheckpointPrompt;

  void OnFirstFrame() override;
  void OnFrame() override;

  void ActivateCheckpoint();
  void DoSave(std::string name);
  void DoSaveEnumer(std::string filename);
  SaveDataClass PopulateSaveData();
  void DoLoad(std::string name);
  void DoLoadEnumer(std::string name);
  void TriggerLoad(std::string name);
  // Every save object's record, as a checkpoint would write them, and the submarine's pose.
  std::string ReplayStateText() override;
  // The world pose and scale of the submarine, the player and the player's view.
  std::string ReplayPoseText() override;

  // Value as pretty-printed JSON; throws when the conversion fails or warns.
  template <class T>
  static std::string Serialize(const T& value);
  // JSON text (never "") as a T; throws when it does not parse or convert cleanly.
  template <class T>
  static T Deserialize(const std::string& serializedState);

  static void Declare(Declaration<SaveLoadManagerScript>& d) {
    d.classField("waitingForLoad", &SaveLoadManagerScript::waitingForLoad)
        .field("persist", &SaveLoadManagerScript::persist)
        .field("CheckpointPrompt", &SaveLoadManagerScript::CheckpointPrompt)
        .operation("ActivateCheckpoint", &SaveLoadManagerScript::ActivateCheckpoint)
        .operation("DoSave", &SaveLoadManagerScript::DoSave)
        .operation("DoSaveEnumer", &SaveLoadManagerScript::DoSaveEnumer)
        .operation("DoLoad", &SaveLoadManagerScript::DoLoad)
        .operation("DoLoadEnumer", &SaveLoadManagerScript::DoLoadEnumer)
        .operation("TriggerLoad", &SaveLoadManagerScript::TriggerLoad);
  }

 private:
  std::string savedPromptText_;  // the scene's own prompt text, for a save that worked

  static const JsonSerializer& serializer() {
    static const JsonSerializer s;  // one serializer for every call
    return s;
  }
};

template <class T>
std::string SaveLoadManagerScript::Serialize(const T& value) {
  const auto result = serializer().TrySerialize(value);
  if (!result.clean()) throw std::runtime_error("cannot serialize: " + result.describe());
  return serializer().PrintPretty(*result.value);
}

template <class T>
T SaveLoadManagerScript::Deserialize(const std::string& serializedState) {
  Value tree;
  try {
    tree = serializer().Parse(serializedState);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("not valid JSON: ") + e.what());
  }
  auto result = serializer().template TryDeserialize<T>(tree);
  if (!result.clean()) throw std::runtime_error("cannot deserialize: " + result.describe());
  return std::move(*result.value);
}

}  // namespace hadal

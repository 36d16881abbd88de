// What every one-shot world trigger shares. A trigger volume along the route is armed when the
// scene starts and fires on the first entry of the submarine's body (tagged "FakeSubTag"), then
// never again, not even after a continue: its fired flag is its save record. Anything else that
// enters (the player walking in the cabin, a diver) is ignored.
//
// A trigger class names its record and the record's flag, finds its targets on its first frame
// and does its one action; the rest lives here once.
#pragma once

#include <any>
#include <string>

#include "game/core/ISaveObject.h"
#include "platform/SceneObject.h"

namespace hadal {

class OneShotTriggerBase : public Component, public ISaveObject {
 public:
  void OnFirstFrame() final;
  void OnTriggerEntered(Collider& other) final;
  // The trigger's object name and position, which do not move between a save and a load.
  std::string MyID() const final;

  virtual bool Fired() const = 0;

 protected:
  virtual void SetFired(bool fired) = 0;
  // Looks up the targets the trigger finds by name; those set in the scene need nothing.
  virtual void FindTargets() {}
  virtual void DoAction() = 0;
  // The flag goes up before the action, so a trigger whose target is missing from the scene is
  // still spent; the teleport raises it only once the sub has been moved.
  virtual bool FlagFirst() const { return true; }
};

template <class Record, bool Record::*Flag>
class OneShotTrigger : public OneShotTriggerBase {
 public:
  Record MyData;

  std::any SaveData() override { return MyData; }
  void LoadData(const std::any& dataIn) override { MyData = RecordCast<Record>(dataIn); }
  bool Fired() const override { return MyData.*Flag; }

 protected:
  void SetFired(bool fired) override { MyData.*Flag = fired; }
};

}  // namespace hadal

// The save/load manager: what a save collects, what a load applies, and how it fails.
#include <gtest/gtest.h>

#include "engine/core/WorldControl.h"
#include "game/core/AndroidMounter.h"
#include "game/core/ISaveObject.h"
#include "game/core/PositionedId.h"
#include "game/core/SaveLoadManagerScript.h"
#include "game/core/SaveRecords.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UIGroup.h"
#include "support/MountedGame.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// A save object of the shape the game's components have: a record, reset on the first frame.
class DepthProbe : public Component, public ISaveObject {
  HADAL_COMPONENT(DepthProbe)
 public:
  using DepthData = records::DepthMeterScript::DepthData;
  float StartLerp = 0;
  DepthData MyData;
  bool positioned = false;
  static void Declare(Declaration<DepthProbe>& d) {
    // Only these two fields can be set from the scene text. MyData is left undeclared, so it
    // changes only through the first frame, a load or a test.
    d.field("StartLerp", &DepthProbe::StartLerp).field("positioned", &DepthProbe::positioned);
  }
  // This overwrites MyData, so a load has to be applied after it to have a lasting effect.
  void OnFirstFrame() override { MyData.CurrentLerp = StartLerp; }
  std::any SaveData() override { return MyData; }
  void LoadData(const std::any& dataIn) override { MyData = RecordCast<DepthData>(dataIn); }
  // The ID is the key of the record in the save. A positioned probe gets its object's name and
  // position to two decimals, as in "Vent(1.00, 2.00, 3.00)". The others share one fixed key, so a
  // scene may hold only one active unpositioned probe.
  std::string MyID() const override { return positioned ? PositionedId(object()) : "Depth_Meter"; }
};
HADAL_REGISTER_COMPONENT(DepthProbe);

// Gauge starts at 0.25, a value the tests tell apart from a saved 0.75 or 0.5. Vent and Off differ
// in being active, which decides whether a save or load reaches them.
const char* kScene = R"({"objects": [
  {"name": "GameManager", "components": [
    {"type": "GameManagerScript", "PersistTemplate": "PersistTemplate"},
    {"type": "SaveLoadManagerScript"}]},
  {"name": "CheckpointPrompt", "components": [{"type": "UIGroup", "alpha": 0},
    {"type": "FadeInCanvasGroup", "FadeSpeed": 1, "InitialPause": 2}],
   "children": [{"name": "Text", "components": [{"type": "TextElement", "text": "saved"}]}]},
  {"name": "Gauge", "components": [{"type": "DepthProbe", "StartLerp": 0.25}]},
  {"name": "Vent", "position": [1, 2, 3], "components": [{"type": "DepthProbe", "positioned": true}]},
  {"name": "Off", "active": false, "position": [9, 9, 9],
   "components": [{"type": "DepthProbe", "positioned": true}]}
]})";

class SaveLoadManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::BootThroughMount(t, kScene);
    WorldControl(t.world()).LoadSceneNow("MainScene");
    // Runs the first frame, so Gauge already holds its 0.25 when a test body starts to change it.
    t.Step();
  }
  SaveLoadManagerScript& manager() {
    return *t.world().FindActive("GameManager")->GetComponent<SaveLoadManagerScript>();
  }
  // Inactive objects are included because one test reads Off. The tests call this again after each
  // Reopen instead of holding a reference across the scene load.
  DepthProbe& probe(const char* name) {
    return *t.world().FindIncludingInactive(name)->GetComponent<DepthProbe>();
  }
  PersistScript& persist() {
    return *t.world().FindActive("PERSIST")->GetComponent<PersistScript>();
  }
  // The request is set between the scene load and the step, because the first frame is where it is
  // read and cleared. Set after the step, it would miss the start-up state it is meant to
  // override.
  void Reopen(bool withLoad) {
    WorldControl(t.world()).LoadSceneNow("MainScene");
    persist().DoLoad = withLoad;
    t.Step();
  }

  test::TestEngine t;
};

TEST_F(SaveLoadManagerTest, CheckpointSavesEveryActiveSaveObjectAndShowsThePrompt) {
  probe("Gauge").MyData.CurrentLerp = 0.75f;
  manager().ActivateCheckpoint();
  // No frame runs after the checkpoint, so the prompt must be raised from alpha 0 to 1 within the
  // call itself.
  EXPECT_FLOAT_EQ(t.world().FindActive("CheckpointPrompt")->GetComponent<UIGroup>()->alpha, 1.0f);
  const std::string text = AndroidMounter::cachedProgress;
  // The cached text and the stored one must be identical, since a later load takes its text from
  // the cache.
  EXPECT_EQ(t.engine().services().prefs->GetString("progress"), text);
  const auto saved = SaveLoadManagerScript::Deserialize<SaveLoadManagerScript::SaveDataClass>(text);
  EXPECT_EQ(saved.Data.size(), 2u) << "the inactive object is not visited";
  EXPECT_TRUE(saved.Data.count("Depth_Meter"));
  EXPECT_TRUE(saved.Data.count("Vent(1.00, 2.00, 3.00)"));
}

TEST_F(SaveLoadManagerTest, ALoadOnTheFirstFrameOverridesStartUpStateAndClearsTheRequest) {
  probe("Gauge").MyData.CurrentLerp = 0.75f;
  manager().ActivateCheckpoint();
  Reopen(true);
  // The first frame writes 0.25 and the load then puts 0.75 over it. Reading 0.25 here would mean
  // that the load came too early or not at all.
  EXPECT_FLOAT_EQ(probe("Gauge").MyData.CurrentLerp, 0.75f);
  EXPECT_FALSE(persist().DoLoad);
  EXPECT_FALSE(SaveLoadManagerScript::waitingForLoad);
  Reopen(false);  // a new game keeps start-up state and reads nothing
  EXPECT_FLOAT_EQ(probe("Gauge").MyData.CurrentLerp, 0.25f);
}

TEST_F(SaveLoadManagerTest, EntriesForUnknownOrInactiveObjectsAreLeftAlone) {
  // The second key is exactly the ID that Off would give, so only its being inactive keeps the 0.5
  // out. Gauge has no entry, which must leave its start-up value and not fail the load.
  AndroidMounter::cachedProgress = R"j({"Data": {
      "Nobody": {"$type": "DepthMeterScript.DepthData", "CurrentLerp": 0.5},
      "Off(9.00, 9.00, 9.00)": {"$type": "DepthMeterScript.DepthData", "CurrentLerp": 0.5}}})j";
  Reopen(true);
  EXPECT_FLOAT_EQ(probe("Gauge").MyData.CurrentLerp, 0.25f);
  EXPECT_FLOAT_EQ(probe("Off").MyData.CurrentLerp, 0.0f);
}

// A load that fails keeps the text it could not use as a copy, as the boot does for one it
// cannot read, and the menu says where; the next checkpoint then loses nothing.
void ExpectKeptAside(test::TestEngine& t, const std::string& text) {
  // The copy is numbered from 1, so this holds only for the first failed load in a preference
  // folder.
  const std::string copy = t.engine().options().prefsDir + "/progress.damaged-1";
  EXPECT_EQ(test::FileBytes(copy), text);
  EXPECT_NE(AndroidMounter::progressNotice.find(copy), std::string::npos)
      << AndroidMounter::progressNotice;
  EXPECT_EQ(AndroidMounter::cachedProgress, "") << "Continue would fail the same way again";
}

TEST_F(SaveLoadManagerTest, ABadProgressTextAppliesNothingIsLoggedOnceAndNotRetried) {
  AndroidMounter::cachedProgress = "{not json";
  // Called to empty the log, so that the count below covers only what the load writes.
  t.Logged();
  Reopen(true);
  EXPECT_FALSE(persist().DoLoad);
  EXPECT_FLOAT_EQ(probe("Gauge").MyData.CurrentLerp, 0.25f);
  // Five more frames give a retry the chance to show itself as a second log line.
  t.Step(5);
  const auto lines = t.Logged();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("progress"), std::string::npos);
  ExpectKeptAside(t, "{not json");
}

TEST_F(SaveLoadManagerTest, ARecordOfTheWrongTypeEndsTheLoadThere) {
  // The JSON is well formed and the key is Gauge's own. Only the record type is wrong, since the
  // probe casts to DepthData.
  const std::string text = R"j({"Data": {
      "Depth_Meter": {"$type": "NodeScript.NodeData", "Did": true}}})j";
  AndroidMounter::cachedProgress = text;
  Reopen(true);
  EXPECT_FLOAT_EQ(probe("Gauge").MyData.CurrentLerp, 0.25f);
  EXPECT_FALSE(persist().DoLoad);
  ExpectKeptAside(t, text);
}

TEST_F(SaveLoadManagerTest, AFailedSaveWritesNothing) {
  manager().ActivateCheckpoint();
  const std::string good = AndroidMounter::cachedProgress;
  // A NaN makes the save fail while its text is being made, before anything is stored. The good
  // save above gives the test something that could be lost.
  probe("Gauge").MyData.CurrentLerp = std::numeric_limits<float>::quiet_NaN();
  // DoSaveEnumer is called directly so that the exception reaches the test.
  EXPECT_THROW(manager().DoSaveEnumer("progress"), std::runtime_error);
  EXPECT_EQ(AndroidMounter::cachedProgress, good);
  EXPECT_EQ(t.engine().services().prefs->GetString("progress"), good);
}

// A store whose writes can be made to fail, as a full disk or a read-only folder does.
struct FlakyStore : IPreferenceStore {
  // SetString changes values at once, while onDisk follows only when Save succeeds. After a failed
  // Save the two differ until the caller puts the old text back.
  std::map<std::string, std::string> values, onDisk;
  bool fail = false;
  bool HasKey(const std::string& k) const override { return values.count(k) != 0; }
  std::string GetString(const std::string& k) const override {
    return values.count(k) ? values.at(k) : std::string();
  }
  void SetString(const std::string& k, const std::string& v) override { values[k] = v; }
  void Save() override {
    if (fail) throw std::runtime_error("cannot write prefs.json: No space left on device");
    onDisk = values;
  }
};

TEST_F(SaveLoadManagerTest, ACheckpointThatCannotBeWrittenSaysSoAndKeepsTheLastGoodSave) {
  FlakyStore store;
  IPreferenceStore* const real = t.engine().services().prefs;
  t.engine().services().prefs = &store;
  auto prompt = [&] {
    return t.world().FindActive("CheckpointPrompt/Text")->GetComponent<TextElement>()->text;
  };
  manager().ActivateCheckpoint();
  const std::string good = AndroidMounter::cachedProgress;
  ASSERT_FALSE(good.empty());
  EXPECT_EQ(prompt(), "saved");
  t.Logged();

  // The new value makes the next save text differ from the good one; otherwise the comparisons
  // below would pass even if the failed save had been kept.
  probe("Gauge").MyData.CurrentLerp = 0.75f;
  store.fail = true;
  manager().ActivateCheckpoint();
  EXPECT_EQ(prompt(), SaveLoadManagerScript::kNotSavedPrompt);
  EXPECT_FLOAT_EQ(t.world().FindActive("CheckpointPrompt")->GetComponent<UIGroup>()->alpha, 1.0f);
  EXPECT_EQ(AndroidMounter::cachedProgress, good);  // a continue loads the last good save
  // The store's in-memory value must be the old text again too, although SetString may already
  // have replaced it before Save threw.
  EXPECT_EQ(store.GetString("progress"), good);
  EXPECT_EQ(store.onDisk.at("progress"), good);
  const auto lines = t.Logged();
  ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
  EXPECT_NE(lines[0].find("No space left"), std::string::npos) << lines[0];

  store.fail = false;  // room again: the next checkpoint saves and says so
  manager().ActivateCheckpoint();
  EXPECT_EQ(prompt(), "saved");
  // Gauge still holds the 0.75 that could not be written, so this save differs from the first.
  EXPECT_NE(AndroidMounter::cachedProgress, good);
  EXPECT_EQ(store.onDisk.at("progress"), AndroidMounter::cachedProgress);
  // The fixture's engine outlives the local store, so the real pointer goes back before the store
  // is destroyed.
  t.engine().services().prefs = real;
}

}  // namespace
}  // namespace hadal

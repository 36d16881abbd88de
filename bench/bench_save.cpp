// A checkpoint save of a 300-record container: serialize, store and flush (atomic replace with
// fsync), the whole of what a checkpoint costs the frame it fires in.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/services/FileLog.h"
#include "engine/services/FilePreferenceStore.h"
#include "game/core/SaveLoadManagerScript.h"
#include "game/core/SaveRecords.h"
#include "support/TestEngine.h"

namespace {

using hadal::SaveLoadManagerScript;
namespace r = hadal::records;

// Record kinds take turns by index modulo 4, so 300 records give 75 of each kind. The index inside
// the id keeps every key distinct, so no assignment replaces an earlier record.
SaveLoadManagerScript::SaveDataClass MakeContainer(int records) {
  SaveLoadManagerScript::SaveDataClass c;
  for (int i = 0; i < records; ++i) {
    const std::string id = "Trigger" + std::to_string(i) + "(12.50, -3.00, 400.25)";
    switch (i % 4) {
      case 0:
        c.Data[id] = r::SoundTriggerScript::SoundTriggerData{true};
        break;
      case 1:
        c.Data[id] = r::SubController::SubData{1.5f, -2.25f, 300.125f, 270};
        break;
      case 2:
        c.Data[id] = r::PlayerEventScript::EventData{true, false, true, false, true};
        break;
      default:
        c.Data[id] = r::SteamEffectManager::SteamManagerData{{true, false, true, true}};
        break;
    }
  }
  return c;
}

void BM_CheckpointSave300(benchmark::State& state) {
  // Declaration order matters here: locals are destroyed in reverse, so the store goes first, then
  // the log it was given a pointer to, and the folder holding its file last.
  hadal::test::TempDir dir;
  hadal::FileLog log("", true);
  hadal::FilePreferenceStore store(dir.path + "/prefs.json", &log);
  // Built before the loop, so making the records is not part of the measured time.
  const auto container = MakeContainer(300);
  for (auto _ : state) {
    const std::string text = SaveLoadManagerScript::Serialize(container);
    store.SetString("progress", text);
    store.Save();
    benchmark::DoNotOptimize(text.data());
  }
  // Serializes once more after the timed loop, only to report the size of the text.
  state.counters["bytes"] = static_cast<double>(SaveLoadManagerScript::Serialize(container).size());
}
BENCHMARK(BM_CheckpointSave300)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Serialize300(benchmark::State& state) {
  const auto container = MakeContainer(300);
  for (auto _ : state) benchmark::DoNotOptimize(SaveLoadManagerScript::Serialize(container));
}
BENCHMARK(BM_Serialize300)->Unit(benchmark::kMillisecond);

void BM_Deserialize300(benchmark::State& state) {
  // The text is prepared outside the loop, so only parsing and destroying the result are timed.
  const std::string text = SaveLoadManagerScript::Serialize(MakeContainer(300));
  for (auto _ : state)
    benchmark::DoNotOptimize(
        SaveLoadManagerScript::Deserialize<SaveLoadManagerScript::SaveDataClass>(text));
}
BENCHMARK(BM_Deserialize300)->Unit(benchmark::kMillisecond);

// Start-up with a preferences file of 100,000 keys (a hostile or runaway file): the whole load,
// from reading the file to the store's map.
void BM_LoadPreferences100k(benchmark::State& state) {
  hadal::test::TempDir dir;
  const std::string path = dir.path + "/prefs.json";
  {
    // The inner scope ends this store before timing starts; the loop then opens the same path
    // afresh.
    hadal::FilePreferenceStore store(path, nullptr);
    for (int i = 0; i < 100000; ++i) store.SetString("key" + std::to_string(i), std::to_string(i));
    store.Save();
  }
  for (auto _ : state) {
    // A new store each pass makes the load happen again; its destruction is timed too.
    hadal::FilePreferenceStore store(path, nullptr);
    // The loop above wrote key0 to key99999, so this looks up the last key set.
    benchmark::DoNotOptimize(store.HasKey("key99999"));
  }
}
BENCHMARK(BM_LoadPreferences100k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

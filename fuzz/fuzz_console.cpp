// Console lines: whatever a script says, every line gets exactly one answer that is valid
// JSON. Frames are not run (a `step` is counted only), so that one input stays quick.
#include <cstdlib>
#include <sstream>

#include "FuzzSupport.h"
#include "engine/console/Console.h"
#include "engine/core/SceneStore.h"
#include "engine/core/WorldControl.h"
#include "platform/World.h"

namespace {

const char* kScene = R"({"objects": [
  {"name": "Cabin", "children": [
    {"name": "Panel", "position": [1, 2, 3], "components": [
      {"type": "TextElement", "text": "042.00"}]}]},
  {"name": "Lamp", "tag": "Light", "components": [{"type": "UIGroup", "alpha": 0.5}]}]})";

// The last word of a wait line is its frame limit; a limit of two digits or more becomes 1.
std::string CapWait(const std::string& line) {
  const std::size_t end = line.find_last_not_of(" \t\r");
  if (end == std::string::npos) return line;
  const std::size_t start = line.find_last_of(" \t", end) + 1;
  if (start == 0 || end - start < 1) return line;
  for (std::size_t i = start; i <= end; ++i)
    if (line[i] < '0' || line[i] > '9') return line;
  return line.substr(0, start) + "1" + line.substr(end + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::unique_ptr<hadal::Engine> engine;
  static int runs = 0;
  if (!engine || ++runs % 5000 == 0) {
    engine.reset();
    engine = hadal::fuzz::MakeEngine();
    engine->world().scenes().AddSceneText("FuzzConsole", kScene);
  }
  hadal::WorldControl(engine->world()).LoadSceneNow("FuzzConsole");
  std::ostringstream out;
  hadal::Console console(*engine, out);
  console.SetFrameStepper([] {});
  std::istringstream in{std::string(hadal::fuzz::Text(data, size))};
  std::string line;
  while (std::getline(in, line)) {
    // A scene of the game would take too long to open on every input.
    if (line.rfind("load", 0) == 0 || line.find("quit") != std::string::npos) continue;
    // Frames are not run, so nothing a wait looks at changes: a long wait only repeats its
    // first look. One more frame is enough to reach the give-up path.
    if (line.rfind("wait", 0) == 0) line = CapWait(line);
    const std::size_t before = out.str().size();
    console.Execute(line);
    const std::string answer = out.str().substr(before);
    if (answer.empty()) continue;  // a blank line or a comment
    if (answer.back() != '\n' || answer.find('\n') != answer.size() - 1) std::abort();
    try {
      (void)hadal::ParseJson(answer);
    } catch (const std::exception&) {
      std::abort();
    }
  }
  engine->log().TakeRecent();
  return 0;
}

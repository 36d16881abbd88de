// What recordings are made of besides the devices: the seed and scene they start from, frames
// of their own length, and the digest their last line checks.
//   recording seed N scene NAME  the run this recording replays started so (its first line)
//   frame SECONDS [N]            runs one frame (or N) of that much real time
//   digest                       the digest of the state now
//   digest is HEX                fails unless the digest is HEX
#include <cstdint>
#include <cstdio>

#include "engine/app/Engine.h"
#include "engine/console/Commands.h"
#include "engine/console/Console.h"
#include "engine/console/RecordingStart.h"
#include "engine/console/StateDigest.h"
#include "platform/ReplayState.h"
#include "platform/World.h"

namespace hadal {

std::string StateDigest(Engine& engine, DigestForm form) {
  World& world = engine.world();
  std::string text = world.activeSceneName() + "\n" + std::to_string(world.time().frameCount());
  if (IReplayState* state = world.FindActiveObjectOfType<IReplayState>()) {
    text += "\n" + state->ReplayStateText();
    if (form == DigestForm::WithPoses) text += state->ReplayPoseText();
  }
  // FNV-1a, 64 bits: quick, and plenty to tell two end states apart.
  std::uint64_t h = 14695981039346656037ull;
  for (const unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

namespace commands {

Value Frame(Console& console, const Words& a) {
  const Value v = ParseArg(a[1]);
  if (!v.isNumber() || v.asDouble() < 0 || v.asDouble() > 10)
    throw ConsoleError("a frame lasts 0 to 10 seconds, got \"" + a[1] + "\"");
  // Long stretches of a scripted run (a sub coasting to a stop) go in long frames, as a slow
  // machine's would; stops early once the game quits, as `step` does.
  const int n = a.size() > 2 ? ParseCount(a[2], "N") : 1;
  for (int i = 0; i < n; ++i) console.StepFrame(static_cast<float>(v.asDouble()));
  if (a.size() > 2) return Value(Value::Object{{"seconds", v}, {"frames", n}});
  return Value(Value::Object{{"seconds", v}});
}

Value Digest(Console& console, const Words& a) {
  const std::string digest =
      StateDigest(console.engine(),
                  console.replaysRecording() ? DigestForm::WithPoses : DigestForm::RecordsAndSub);
  if (a.size() >= 2) {
    if (a[1] != "is" || a.size() != 3) BadUsage(a);
    console.ClosingDigestChecked();  // a mismatch is this line's own error
    if (ParseText(a[2]) != digest)
      throw ConsoleError("the digest is " + digest + ", not " + ParseText(a[2]) +
                         ": this run ended in another state");
  }
  return Value(Value::Object{{"digest", digest}});
}

// Checks that this run starts as the recorded one did; main applies the line's seed and scene
// before the engine is made, so a mismatch means a flag said otherwise.
Value Recording(Console& console, const Words& a) {
  const std::optional<RecordingStart> start = ParseRecordingStart(a);
  if (!start) BadUsage(a);
  Engine& engine = console.engine();
  if (engine.world().time().frameCount() != 0)
    throw ConsoleError("a recording's first line comes before its first frame");
  console.StartReplayingRecording();
  if (start->seed != engine.options().seed)
    throw ConsoleError("this recording was made with seed " + std::to_string(start->seed) +
                       ", this run has seed " + std::to_string(engine.options().seed) +
                       ": replay it without --seed");
  if (start->scene != engine.world().activeSceneName())
    throw ConsoleError("this recording starts in scene " + start->scene + ", this run in " +
                       engine.world().activeSceneName() + ": replay it without --scene");
  return Value(
      Value::Object{{"seed", static_cast<std::int64_t>(start->seed)}, {"scene", start->scene}});
}

}  // namespace commands
}  // namespace hadal

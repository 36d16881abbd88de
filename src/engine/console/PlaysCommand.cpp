// plays TARGET [is N]: how often the object's sound source has started, or a failure unless it
// started N times, so a script hears that a click or a bang went off even when it is over
// before the next line looks. The count comes from the audio backend, not from the source:
// game code cannot read it.
#include "engine/app/Engine.h"
#include "engine/console/Commands.h"
#include "engine/console/Console.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioSource.h"

namespace hadal::commands {

Value Plays(Console& console, const Words& a) {
  if (a.size() != 2 && a.size() != 4) BadUsage(a);
  if (a.size() == 4 && a[2] != "is") BadUsage(a);
  SceneObject& target = console.ResolveTarget(a[1]);
  const AudioSource* source = target.GetComponent<AudioSource>();
  if (!source) throw ConsoleError("\"" + target.path() + "\" has no AudioSource");
  IAudioDiagnostics* audio = console.engine().diagnostics().audio;
  if (!audio) throw ConsoleError("this run's audio service counts no plays");
  const int plays = audio->PlayCount(source->sourceId());
  if (a.size() == 4) {
    const int want = ParseWhole(a[3], "N");
    if (plays != want)
      throw ConsoleError(target.path() + " played " + std::to_string(plays) + " times, not " +
                         std::to_string(want));
  }
  return Value(Value::Object{{"target", target.path()}, {"plays", plays}});
}

}  // namespace hadal::commands

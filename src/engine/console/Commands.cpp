#include "engine/console/Commands.h"

namespace hadal {

const std::vector<CommandEntry>& AllCommands() {
  using namespace commands;
  static const std::vector<CommandEntry> all = {
      // Scenes and frames
      {"load", Load},
      {"step", Step},
      {"scene", Scene},
      {"frame", Frame},
      // The scripted device's actions
      {"press", Press},
      {"release", Release},
      {"tap", Tap},
      {"hold", Hold},
      {"axis", Axis},
      // The devices
      {"physical", Physical},
      {"connect", Connect},
      {"disconnect", Disconnect},
      {"category", Category},
      // Fields and operations
      {"get", Get},
      {"set", Set},
      {"call", Call},
      {"find", Find},
      {"expect", Expect},
      {"wait", Wait},
      // Preferences, the log, the end
      {"prefs", Prefs},
      {"log", Log},
      {"quit", Quit},
      // The view and the window
      {"aim", Aim},
      {"where", Where},
      {"interrupt", Interrupt},
      {"pointer", Pointer},
      {"screenshot", Screenshot},
      // Sound
      {"mixer", Mixer},
      {"plays", Plays},
      // Replays
      {"digest", Digest},
  };
  return all;
}

}  // namespace hadal

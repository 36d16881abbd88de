// What the console and the tests may drive and look at, and game code may not: the scripted
// device's buttons and axes, the log's lines since the last look, the renderer's frame
// statistics and live texture copies, and how often each sound source started. The backends
// implement these next to their platform interfaces; Engine::diagnostics() hands them out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Audio.h"

namespace hadal {

// The console's own device: it holds actions down and sets axes as a player's hands would
// (rules in platform/Input.h).
class IScriptedInput {
 public:
  virtual ~IScriptedInput() = default;
  virtual void ScriptSetButton(std::string_view action, bool down) = 0;
  virtual void ScriptSetAxis(std::string_view action, float value) = 0;
};

class ILogHistory {
 public:
  virtual ~ILogHistory() = default;
  // The lines written since the last call.
  virtual std::vector<std::string> TakeRecent() = 0;
};

// What the last frame drew.
struct FrameReport {
  int frame = 0;  // frames rendered so far
  // Object paths of the cameras that rendered, in drawing order.
  std::vector<std::string> cameras;
  int meshesDrawn = 0;  // mesh draws over all cameras
  int lightsUsed = 0;   // enabled lights on active objects
  int particlesDrawn = 0;
  int canvasesDrawn = 0;  // world-space canvas draws plus screen-space canvases
  int textsDrawn = 0;     // text elements with something visible to draw
  int imagesDrawn = 0;
};

class IRenderDiagnostics {
 public:
  virtual ~IRenderDiagnostics() = default;
  virtual FrameReport lastFrame() const = 0;
  // Device copies made so far, and how many of them are still referred to.
  virtual int texturesCopied() const = 0;
  virtual int liveCopies() const = 0;
};

// How often each source of the audio service has been started, so a script or a test hears
// that a sound went off even when it is too short to catch playing.
class IAudioDiagnostics {
 public:
  virtual ~IAudioDiagnostics() = default;
  // Starts of the source so far, each `Play` counted, with or without a clip that sounds; 0 for
  // an id the service does not know (a source that has not reached it yet, or is gone).
  virtual int PlayCount(IAudio::SourceId id) const = 0;
  // What was asked of the device's HRTF and what it granted, in its own words ("enabled",
  // "denied", "headphones detected", ...; "no sound device" without one).
  struct Hrtf {
    HrtfRequest asked = HrtfRequest::Auto;
    bool granted = false;
    std::string status;
    std::string name;  // the HRTF data set in use, "" when none
  };
  virtual Hrtf HrtfState() const = 0;
};

// Any of them is null when the backend in use has none (a test's own double).
struct Diagnostics {
  IScriptedInput* input = nullptr;
  ILogHistory* log = nullptr;
  IRenderDiagnostics* renderer = nullptr;
  IAudioDiagnostics* audio = nullptr;
};

}  // namespace hadal

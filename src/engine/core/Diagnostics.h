// What the console and the tests may drive and look at, and game code may not: the scripted
// device's buttons and axes, the log's lines since the last look, and the renderer's frame
// statistics and live texture copies. The backends implement these next to their platform
// interfaces; Engine::diagnostics() hands them out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

// Any of them is null when the backend in use has none (a test's own double).
struct Diagnostics {
  IScriptedInput* input = nullptr;
  ILogHistory* log = nullptr;
  IRenderDiagnostics* renderer = nullptr;
};

}  // namespace hadal

// The UI input module: turns an input player's actions into UI navigation, once a frame. The
// UI toolkit asks Navigation() for the frame's move, submit and cancel and acts on the element
// that has focus.
//
// A move starts the moment the navigation axes leave rest or turn to a new direction; held in
// the same direction, the next move waits `repeatDelay` seconds, and after that moves repeat
// `inputActionsPerSecond` times a second. The counting runs on unscaled time, so menus work
// while the game's time scale is 0, and it keeps the remainder of each interval, so the rate
// holds exactly on average whatever the frame time.
#pragma once

#include <string>

#include "platform/Input.h"
#include "platform/SceneObject.h"

namespace hadal {

enum class MoveDirection { None, Left, Right, Up, Down };

struct UINavigation {
  MoveDirection move = MoveDirection::None;
  bool submit = false;
  bool cancel = false;
};

class UIInputModule : public Component {
  HADAL_COMPONENT(UIInputModule)
 public:
  int playerId = 0;
  std::string horizontalAxis = "UIHorizontal";
  std::string verticalAxis = "UIVertical";
  std::string submitButton = "UISubmit";
  std::string cancelButton = "UICancel";
  // Repeats of a held move per second.
  float inputActionsPerSecond = 5;
  // Seconds a held move waits before it starts repeating.
  float repeatDelay = 0.5f;
  // How far an axis must lean to count as a move.
  float moveThreshold = 0.5f;

  // This frame's navigation; worked out on the first call of a frame.
  const UINavigation& Navigation();

  void OnFrame() override { Navigation(); }

  static void Declare(Declaration<UIInputModule>& d);

 private:
  // What tests and the console count here they read through engine/core/ObjectDiagnostics.h.
  friend class ObjectDiagnostics;

  void Update();
  MoveDirection ReadDirection(const IInputPlayer& player) const;
  bool TimeForMove(MoveDirection direction, float dt);

  UINavigation current_;
  int frame_ = -1;
  MoveDirection held_ = MoveDirection::None;
  int movesInHold_ = 0;
  float sinceMove_ = 0;
  int moveCount_ = 0;
};

}  // namespace hadal

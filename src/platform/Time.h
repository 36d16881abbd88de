// The game clock. Frame time is min(real, 1/3 s) x time scale; inside a physics step the frame
// time reads as the fixed step.
#pragma once

namespace hadal {

class Time {
 public:
  static constexpr float kMaxFrameTime = 1.0f / 3.0f;
  static constexpr float kFixedStep = 0.02f;

  float deltaTime() const { return inPhysicsStep_ ? kFixedStep : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float time() const { return time_; }
  float unscaledTime() const { return unscaledTime_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  float fixedDeltaTime() const { return kFixedStep; }
  int frameCount() const { return frameCount_; }
  bool inPhysicsStep() const { return inPhysicsStep_; }
  // Physics steps begun since the world started: what tells one step's work from the next.
  int physicsStepCount() const { return physicsStepCount_; }

 private:
  // Only the world's loop moves the clock.
  friend class World;
  void BeginFrame(float realSeconds) {
    unscaledDeltaTime_ = realSeconds < kMaxFrameTime ? realSeconds : kMaxFrameTime;
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDeltaTime_;
    ++frameCount_;
  }
  void SetInPhysicsStep(bool v) {
    if (v && !inPhysicsStep_) ++physicsStepCount_;
    inPhysicsStep_ = v;
  }

  float deltaTime_ = 0, unscaledDeltaTime_ = 0, time_ = 0, unscaledTime_ = 0, timeScale_ = 1;
  int frameCount_ = 0;
  int physicsStepCount_ = 0;
  bool inPhysicsStep_ = false;
};

}  // namespace hadal

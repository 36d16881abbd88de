// Small keyframed transform animations started by name, such as a button's "DoPush". Keys are
// offsets from the pose the object had when the animation started: a position added, Euler
// angles (degrees) turned in the object's own frame, a scale multiplied. Between keys the
// offsets are blended linearly; a clip that does not loop ends on its last key.
//
//   {"type": "Animator", "clips": [{"name": "DoPush", "keys": [
//       {"time": 0}, {"time": 0.08, "position": [0, 0, 0.02]}, {"time": 0.2}]}]}
#pragma once

#include <string>
#include <vector>

#include "platform/SceneObject.h"

namespace hadal {

struct AnimationKey {
  float time = 0;
  Vec3 position{};
  Vec3 rotation{};
  Vec3 scale{1, 1, 1};
};

struct AnimationClip {
  std::string name;
  std::vector<AnimationKey> keys;  // sorted by time
  bool loop = false;
  float length() const { return keys.empty() ? 0 : keys.back().time; }
};

class Animator : public Component {
  HADAL_COMPONENT(Animator)
 public:
  std::vector<AnimationClip> clips;
  std::string playOnStart;  // a clip started on the first frame, if named

  // Starts the clip of that name from its beginning (a running clip is cut short and its pose
  // restored first). An unknown name is logged and changes nothing.
  void SetTrigger(const std::string& name);
  void Stop();
  bool isPlaying() const { return playing_ >= 0; }
  std::string currentClip() const;

  void OnFirstFrame() override;
  void OnFrame() override;
  static void Declare(Declaration<Animator>& d);

 private:
  // What tests and the console count here they read through engine/core/ObjectDiagnostics.h.
  friend class ObjectDiagnostics;

  void Apply(const AnimationClip& clip, float t);
  void RestorePose();

  int playing_ = -1;
  float time_ = 0;
  Vec3 restPosition_{};
  Quat restRotation_{};
  Vec3 restScale_{1, 1, 1};
  int triggerCount_ = 0;
  std::string lastTrigger_;
};

template <>
struct Describe<AnimationClip> : TypeDesc {
  std::string name() const override { return "animation clip"; }
  Value get(const void* p) const override;
  void set(void* p, const Value& v, FieldContext& ctx) const override;
};

}  // namespace hadal

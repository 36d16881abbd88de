/*
 * Plays keyframed clips on an object's transform, each key being an offset from the pose the
 * object had when the clip began. SetTrigger stores that rest pose and starts the clip; OnFrame
 * advances the time, samples the keys and writes rest pose and offset together. Stop puts the rest
 * pose back, while a clip that runs out leaves the object in its final pose. The scene data code
 * at the end reads and writes clips, and sorts the keys by time as sampling requires.
 */
#include "platform/render/Animator.h"

#include <algorithm>

#include "engine/core/ObjectDiagnostics.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(Animator);

namespace {

// Rotation is blended as Euler angles, number by number, so going from 350 to 10 degrees passes
// through 180 and does not take the short way round.
AnimationKey Blend(const AnimationKey& a, const AnimationKey& b, float t) {
  AnimationKey k;
  k.time = LerpF(a.time, b.time, t);
  k.position = Lerp(a.position, b.position, t);
  k.rotation = Lerp(a.rotation, b.rotation, t);
  k.scale = Lerp(a.scale, b.scale, t);
  return k;
}

// Needs keys sorted by time. Times before the first key or after the last hold that key, and a
// clip without keys gives a default key.
AnimationKey Sample(const AnimationClip& clip, float t) {
  const auto& keys = clip.keys;
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front();
  if (t >= keys.back().time) return keys.back();
  // Finds the first key later than t. The two returns above leave t strictly between the first and
  // last times, so both next and the key before it exist. With keys at 0, 1 and 3 and t = 1.5, a
  // is at 1, b at 3, and the blend factor is 0.5 / 2 = 0.25.
  auto next = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float x, const AnimationKey& k) { return x < k.time; });
  const AnimationKey& b = *next;
  const AnimationKey& a = *(next - 1);
  const float span = b.time - a.time;
  return Blend(a, b, span > 0 ? (t - a.time) / span : 1.0f);
}

}  // namespace

void Animator::SetTrigger(const std::string& name) {
  auto it = std::find_if(clips.begin(), clips.end(),
                         [&](const AnimationClip& c) { return c.name == name; });
  if (it == clips.end()) {
    if (services().log)
      services().log->Write(LogLevel::Warning,
                            object().path() + ": Animator has no clip \"" + name + "\"");
    return;
  }
  ++triggerCount_;
  lastTrigger_ = name;
  // Must come before the rest pose is read: otherwise a clip restarted midway would take its own
  // offset as the new rest pose, and the object would creep further with each restart.
  if (isPlaying()) RestorePose();
  restPosition_ = transform().localPosition();
  restRotation_ = transform().localRotation();
  restScale_ = transform().localScale();
  playing_ = static_cast<int>(it - clips.begin());
  time_ = 0;
  // Shows the clip's start at once, without waiting for the next OnFrame.
  Apply(*it, 0);
}

void Animator::Stop() {
  // After a clip has run out there is nothing to undo, so its final pose stays.
  if (!isPlaying()) return;
  RestorePose();
  playing_ = -1;
}

std::string Animator::currentClip() const {
  return isPlaying() ? clips[static_cast<std::size_t>(playing_)].name : std::string();
}

void Animator::RestorePose() {
  transform().setLocalPosition(restPosition_);
  transform().setLocalRotation(restRotation_);
  transform().setLocalScale(restScale_);
}

// Works from the stored rest pose and not the current one, so offsets do not add up from frame to
// frame: rest position (0, 2, 0) with a key at (1, 0, 0) gives (1, 2, 0) however often it is
// applied.
void Animator::Apply(const AnimationClip& clip, float t) {
  const AnimationKey k = Sample(clip, t);
  transform().setLocalPosition(restPosition_ + k.position);
  transform().setLocalRotation(restRotation_ * QuatFromEuler(k.rotation));
  transform().setLocalScale(Scale(restScale_, k.scale));
}

void Animator::OnFirstFrame() {
  if (!playOnStart.empty()) SetTrigger(playOnStart);
}

void Animator::OnFrame() {
  if (!isPlaying()) return;
  if (static_cast<std::size_t>(playing_) >= clips.size()) {
    playing_ = -1;  // the clips were replaced under it
    return;
  }
  const AnimationClip& clip = clips[static_cast<std::size_t>(playing_)];
  time_ += world().time().deltaTime();
  const float length = clip.length();
  // The excess carries over into the next round: at length 2, a time of 2.2 becomes 0.2. A looping
  // clip of length 0 would never leave the loop, so it ends through the branch below.
  if (clip.loop && length > 0) {
    while (time_ >= length) time_ -= length;
  } else if (time_ >= length) {
    // A frame usually oversteps the end, so the pose is set at exactly the clip's length before
    // playing stops.
    Apply(clip, length);
    playing_ = -1;
    return;
  }
  Apply(clip, time_);
}

void Animator::Declare(Declaration<Animator>& d) {
  d.field("clips", &Animator::clips)
      .field("playOnStart", &Animator::playOnStart)
      .property<bool>("isPlaying", [](const Animator& a) { return a.isPlaying(); })
      .property<std::string>("currentClip", [](const Animator& a) { return a.currentClip(); })
      .property<int>("triggerCount",
                     [](const Animator& a) { return ObjectDiagnostics::TriggerCount(a); })
      .property<std::string>("lastTrigger",
                             [](const Animator& a) { return ObjectDiagnostics::LastTrigger(a); })
      .operation("SetTrigger", &Animator::SetTrigger)
      .operation("Stop", &Animator::Stop);
}

// ---- Scene data ----

Value Describe<AnimationClip>::get(const void* p) const {
  const auto& clip = *static_cast<const AnimationClip*>(p);
  Value::Array keys;
  for (const AnimationKey& k : clip.keys)
    keys.emplace_back(Value::Object{{"time", FloatToDouble(k.time)},
                                    {"position", TypeOf<Vec3>().get(&k.position)},
                                    {"rotation", TypeOf<Vec3>().get(&k.rotation)},
                                    {"scale", TypeOf<Vec3>().get(&k.scale)}});
  return Value::Object{{"name", clip.name}, {"keys", keys}, {"loop", clip.loop}};
}

void Describe<AnimationClip>::set(void* p, const Value& v, FieldContext& ctx) const {
  if (!v.isObject()) WrongKind("an animation clip object", v);
  // Filled aside and moved into place last, so an error thrown on the way leaves the caller's clip
  // as it was. Fields that are not given keep their defaults.
  AnimationClip clip;
  for (const auto& [k, e] : v.asObject()) {
    if (k == "name") {
      TypeOf<std::string>().set(&clip.name, e, ctx);
    } else if (k == "loop") {
      TypeOf<bool>().set(&clip.loop, e, ctx);
    } else if (k == "keys") {
      if (!e.isArray()) WrongKind("an array of keys", e);
      for (const Value& kv : e.asArray()) {
        if (!kv.isObject()) WrongKind("a key object", kv);
        AnimationKey key;
        for (const auto& [kk, ke] : kv.asObject()) {
          if (kk == "time") {
            TypeOf<float>().set(&key.time, ke, ctx);
          } else if (kk == "position") {
            TypeOf<Vec3>().set(&key.position, ke, ctx);
          } else if (kk == "rotation") {
            TypeOf<Vec3>().set(&key.rotation, ke, ctx);
          } else if (kk == "scale") {
            TypeOf<Vec3>().set(&key.scale, ke, ctx);
          } else {
            throw FieldError("an animation key has no \"" + kk +
                             "\" (time, position, rotation, scale)");
          }
        }
        if (key.time < 0) throw FieldError("an animation key's time is 0 or more");
        clip.keys.push_back(key);
      }
    } else {
      throw FieldError("an animation clip has no \"" + k + "\" (name, keys, loop)");
    }
  }
  if (clip.name.empty()) throw FieldError("an animation clip needs a \"name\"");
  // Sample searches by time and relies on this order. Being stable, the sort keeps keys of equal
  // time as listed, so two keys at the same moment within a clip make a jump from the first to the
  // second.
  std::stable_sort(clip.keys.begin(), clip.keys.end(),
                   [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
  *static_cast<AnimationClip*>(p) = std::move(clip);
}

}  // namespace hadal

// A sound named in scene data by its recipe (or WAV) name: "MotorHum", "SensorBeep". The sounds
// live in assets/audio; the audio service makes them at load time.
#pragma once

#include <string>

#include "platform/Reflection.h"

namespace hadal {

struct AudioClip {
  std::string name;
  bool empty() const { return name.empty(); }
  friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

template <>
struct Describe<AudioClip> : TypeDesc {
  std::string name() const override { return "audio clip"; }
  Value get(const void* p) const override { return static_cast<const AudioClip*>(p)->name; }
  void set(void* p, const Value& v, FieldContext&) const override {
    if (v.isNull()) {
      static_cast<AudioClip*>(p)->name.clear();
      return;
    }
    if (!v.isString()) WrongKind("a sound name", v);
    static_cast<AudioClip*>(p)->name = v.asString();
  }
};

}  // namespace hadal

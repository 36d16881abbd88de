// A mixer named in scene data by its asset name ("GameMixer", assets/audio/mixers). Its levels
// are set through the audio service:
//   if (IAudioMixer* m = Mixer.Get(services())) m->SetFloat("MusicVolume", -80);
// A mixer name that no asset has gives nullptr there.
#pragma once

#include <string>

#include "platform/Audio.h"
#include "platform/Reflection.h"
#include "platform/Services.h"

namespace hadal {

struct AudioMixer {
  std::string name;
  // The mixer itself, or nullptr without an audio service or without such a mixer.
  IAudioMixer* Get(const Services& services) const {
    return services.audio ? services.audio->GetMixer(name) : nullptr;
  }
};

template <>
struct Describe<AudioMixer> : TypeDesc {
  std::string name() const override { return "audio mixer"; }
  Value get(const void* p) const override { return static_cast<const AudioMixer*>(p)->name; }
  void set(void* p, const Value& v, FieldContext&) const override {
    if (!v.isString()) WrongKind("a mixer name", v);
    static_cast<AudioMixer*>(p)->name = v.asString();
  }
};

}  // namespace hadal

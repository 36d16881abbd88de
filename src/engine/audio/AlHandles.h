// Owners of OpenAL objects: the device, the context, and buffer and source names, each freed
// exactly once when its owner goes. The context is destroyed before its device (declare them in
// that order: device first, so it is destroyed last).
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <utility>

namespace hadal {

struct AlcDeviceCloser {
  void operator()(ALCdevice* d) const { alcCloseDevice(d); }
};
using AlcDevicePtr = std::unique_ptr<ALCdevice, AlcDeviceCloser>;

struct AlcContextDestroyer {
  void operator()(ALCcontext* c) const {
    if (alcGetCurrentContext() == c) alcMakeContextCurrent(nullptr);
    alcDestroyContext(c);
  }
};
using AlcContextPtr = std::unique_ptr<ALCcontext, AlcContextDestroyer>;

// One buffer or source name; Gen and Delete are alGenBuffers/alDeleteBuffers or the source pair.
template <void (*Gen)(ALsizei, ALuint*), void (*Delete)(ALsizei, const ALuint*)>
class AlName {
 public:
  AlName() = default;
  // Makes a name; check valid(): OpenAL runs out of sources.
  static AlName Make() {
    AlName n;
    alGetError();
    Gen(1, &n.name_);
    if (alGetError() != AL_NO_ERROR) n.name_ = 0;
    return n;
  }
  AlName(AlName&& o) noexcept : name_(std::exchange(o.name_, 0)) {}
  AlName& operator=(AlName&& o) noexcept {
    if (this != &o) {
      Reset();
      name_ = std::exchange(o.name_, 0);
    }
    return *this;
  }
  AlName(const AlName&) = delete;
  AlName& operator=(const AlName&) = delete;
  ~AlName() { Reset(); }

  ALuint get() const { return name_; }
  bool valid() const { return name_ != 0; }

 private:
  void Reset() {
    if (name_) Delete(1, &name_);
    name_ = 0;
  }
  ALuint name_ = 0;
};

inline void GenBuffers(ALsizei n, ALuint* p) {
  alGenBuffers(n, p);
}
inline void DeleteBuffers(ALsizei n, const ALuint* p) {
  alDeleteBuffers(n, p);
}
inline void GenSources(ALsizei n, ALuint* p) {
  alGenSources(n, p);
}
inline void DeleteSources(ALsizei n, const ALuint* p) {
  alDeleteSources(n, p);
}

using AlBuffer = AlName<GenBuffers, DeleteBuffers>;
using AlSource = AlName<GenSources, DeleteSources>;

}  // namespace hadal

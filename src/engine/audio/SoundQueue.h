// Makes the game's sounds for a sound device without holding up the first frame: a worker
// thread works through the recipes in the order given, and each sound is handed over exactly
// once, as 16-bit samples (what the device keeps; the float samples go as soon as they are
// converted). A sound asked for before the worker reached it is made at once on the asking
// thread; one the worker is making is waited for. Without a worker (`background` false) every
// sound is made on first use only, so the result never depends on timing.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Pcm.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/core/BackgroundQueue.h"

namespace hadal {

struct Pcm16 {
  int sampleRate = 22050;
  std::vector<std::int16_t> samples;  // mono
};

// Mono float samples to 16 bits, clipped to -1..1.
Pcm16 ToPcm16(const Pcm& pcm);

class SoundQueue {
 public:
  struct Job {
    std::string name;
    SoundRecipe recipe;
  };
  struct Made {
    std::string name;
    Pcm16 pcm;
  };

  SoundQueue(std::vector<Job> jobs, bool background);
  // Stops the worker, giving up the sound it is making part way.
  ~SoundQueue() = default;
  SoundQueue(const SoundQueue&) = delete;
  SoundQueue& operator=(const SoundQueue&) = delete;

  // The sound's samples, made now when nobody has started it; nullopt for a name that is not
  // queued or was handed over already.
  std::optional<Pcm16> Take(std::string_view name) { return queue_.Take(name); }
  // Has the worker make the sound next, before the rest of the queue; false when there is no
  // worker, or the sound is not queued or was handed over already (it will not come from
  // TakeFinished then).
  bool Hurry(std::string_view name) { return queue_.Hurry(name); }
  // The sounds the worker has finished since the last call.
  std::vector<Made> TakeFinished();
  // Sounds not made yet (queued, or being made).
  int waiting() const { return queue_.waiting(); }

 private:
  using Queue = BackgroundQueue<SoundRecipe, Pcm16>;
  static std::vector<Queue::Named> Named(std::vector<Job> jobs);
  static std::optional<Pcm16> Make(const SoundRecipe& recipe, const std::atomic<bool>& stop);

  Queue queue_;
};

}  // namespace hadal

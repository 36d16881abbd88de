/*
 * Fits the general background queue to sounds: recipes go in as named jobs, Make turns each into
 * 16-bit samples, and finished ones come out as Made.
 */
#include "engine/audio/SoundQueue.h"

#include <algorithm>

#include "engine/audio/SoundSynth.h"

namespace hadal {

Pcm16 ToPcm16(const Pcm& pcm) {
  Pcm16 out;
  out.sampleRate = pcm.sampleRate;
  out.samples.resize(pcm.samples.size());
  // Clamping comes first because converting an out-of-range float to an integer is undefined. The
  // cast cuts towards zero: 0.5 gives 16383, and -1 gives -32767.
  for (std::size_t i = 0; i < out.samples.size(); ++i)
    out.samples[i] = static_cast<std::int16_t>(std::clamp(pcm.samples[i], -1.0f, 1.0f) * 32767.0f);
  return out;
}

SoundQueue::SoundQueue(std::vector<Job> jobs, bool background)
    : queue_(Named(std::move(jobs)), &SoundQueue::Make, background) {}

std::vector<SoundQueue::Queue::Named> SoundQueue::Named(std::vector<Job> jobs) {
  std::vector<Queue::Named> named;
  named.reserve(jobs.size());
  for (Job& j : jobs) named.push_back({std::move(j.name), std::move(j.recipe)});
  return named;
}

std::optional<Pcm16> SoundQueue::Make(const SoundRecipe& recipe, const std::atomic<bool>& stop) {
  std::optional<Pcm> pcm = SoundSynth::Render(recipe, stop);
  // No samples means no result, so nothing half made is converted.
  if (!pcm) return std::nullopt;
  return ToPcm16(*pcm);  // the floats go at the end of this function
}

std::vector<SoundQueue::Made> SoundQueue::TakeFinished() {
  std::vector<Made> out;
  for (Queue::Finished& f : queue_.TakeFinished())
    out.push_back({std::move(f.name), std::move(f.result)});
  return out;
}

}  // namespace hadal

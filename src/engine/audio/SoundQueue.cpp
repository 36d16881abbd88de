#include "engine/audio/SoundQueue.h"

#include <algorithm>
#include <system_error>

#include "engine/audio/SoundSynth.h"

namespace hadal {

Pcm16 ToPcm16(const Pcm& pcm) {
  Pcm16 out;
  out.sampleRate = pcm.sampleRate;
  out.samples.resize(pcm.samples.size());
  for (std::size_t i = 0; i < out.samples.size(); ++i)
    out.samples[i] = static_cast<std::int16_t>(std::clamp(pcm.samples[i], -1.0f, 1.0f) * 32767.0f);
  return out;
}

SoundQueue::SoundQueue(std::vector<Job> jobs, bool background) {
  entries_.reserve(jobs.size());
  for (Job& j : jobs) entries_.push_back(Entry{std::move(j), State::Queued, {}});
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  background = false;  // a page without threads makes each sound when it is first played
#endif
  background_ = background && !entries_.empty();
  if (!background_) return;
  try {
    worker_ = std::thread([this] { Work(); });
  } catch (const std::system_error&) {
    background_ = false;  // no thread to be had: sounds are made on first play instead
  }
}

SoundQueue::~SoundQueue() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  abandon_ = true;
  if (worker_.joinable()) worker_.join();
}

Pcm16 SoundQueue::Make(const SoundRecipe& recipe) {
  return ToPcm16(SoundSynth::Render(recipe));  // the floats go at the end of this line
}

std::optional<Pcm16> SoundQueue::MakeUnlessAbandoned(const SoundRecipe& recipe) const {
  std::optional<Pcm> pcm = SoundSynth::Render(recipe, abandon_);
  if (!pcm) return std::nullopt;
  return ToPcm16(*pcm);
}

SoundQueue::Entry* SoundQueue::NextForWorker() {
  while (!hurried_.empty()) {
    Entry& e = entries_[hurried_.front()];
    hurried_.erase(hurried_.begin());
    if (e.state == State::Queued) return &e;
  }
  for (Entry& e : entries_)
    if (e.state == State::Queued) return &e;
  return nullptr;
}

SoundQueue::Entry* SoundQueue::Find(std::string_view name) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.job.name == name; });
  return it == entries_.end() ? nullptr : &*it;
}

void SoundQueue::Work() {
  for (;;) {
    Entry* e = nullptr;
    {
      const std::lock_guard lock(mutex_);
      if (stopping_ || !(e = NextForWorker())) return;
      e->state = State::Making;
    }
    std::optional<Pcm16> pcm = MakeUnlessAbandoned(e->job.recipe);
    if (!pcm) return;  // the queue is going: nobody will take it
    {
      const std::lock_guard lock(mutex_);
      e->pcm = std::move(*pcm);
      e->state = State::Finished;
    }
    finished_.notify_all();
  }
}

bool SoundQueue::Hurry(std::string_view name) {
  const std::lock_guard lock(mutex_);
  Entry* e = Find(name);
  if (!background_ || !e || e->state == State::Taken) return false;
  if (e->state == State::Queued) hurried_.push_back(static_cast<std::size_t>(e - entries_.data()));
  return true;
}

std::optional<Pcm16> SoundQueue::Take(std::string_view name) {
  std::unique_lock lock(mutex_);
  Entry* found = Find(name);
  if (!found) return std::nullopt;
  Entry& e = *found;
  if (e.state == State::Queued) {
    e.state = State::Making;
    lock.unlock();
    Pcm16 pcm = Make(e.job.recipe);
    lock.lock();
    e.state = State::Taken;
    return pcm;
  }
  finished_.wait(lock, [&] { return e.state != State::Making; });
  if (e.state == State::Taken) return std::nullopt;
  e.state = State::Taken;
  return std::move(e.pcm);
}

std::vector<SoundQueue::Made> SoundQueue::TakeFinished() {
  std::vector<Made> out;
  const std::lock_guard lock(mutex_);
  for (Entry& e : entries_)
    if (e.state == State::Finished) {
      e.state = State::Taken;
      out.push_back({e.job.name, std::move(e.pcm)});
    }
  return out;
}

int SoundQueue::waiting() const {
  const std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
    return e.state == State::Queued || e.state == State::Making;
  }));
}

}  // namespace hadal

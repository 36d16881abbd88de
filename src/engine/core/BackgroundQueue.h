// Makes a list of things (sounds, pictures) on a worker thread, in the order given, while the
// caller gets on with other work, and hands each result over exactly once. A thing asked for
// before the worker reached it is made at once on the asking thread; one the worker is making
// is waited for. Without a worker (`background` false) each thing is made on first use only, so
// the result never depends on timing. Going away gives up the thing the worker is making
// (`Maker` returns nullopt when its stop flag is set part way) rather than finish it for nobody.
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/InBackground.h"

namespace hadal {

template <class Job, class Result>
class BackgroundQueue {
 public:
  // The result of a job; nullopt only when `stop` was set while it was being made.
  using Maker = std::optional<Result> (*)(const Job& job, const std::atomic<bool>& stop);
  struct Named {
    std::string name;
    Job job;
  };
  struct Finished {
    std::string name;
    Result result;
  };

  BackgroundQueue(std::vector<Named> jobs, Maker make, bool background) : make_(make) {
    entries_.reserve(jobs.size());
    for (Named& j : jobs) entries_.push_back(Entry{std::move(j), State::Queued, {}});
    // Without threads each thing is made when it is first asked for, not all at once here.
    background_ = background && ThreadsAvailable() && !entries_.empty();
    if (background_) worker_ = InBackground([this] { Work(); });
  }
  ~BackgroundQueue() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    abandon_ = true;
    if (worker_.valid()) worker_.wait();
  }
  BackgroundQueue(const BackgroundQueue&) = delete;
  BackgroundQueue& operator=(const BackgroundQueue&) = delete;

  // The result, made now when nobody has started it; nullopt for a name that is not queued or
  // was handed over already.
  std::optional<Result> Take(std::string_view name) {
    std::unique_lock lock(mutex_);
    Entry* found = Find(name);
    if (!found) return std::nullopt;
    Entry& e = *found;
    if (e.state == State::Queued) {
      e.state = State::Making;
      lock.unlock();
      const std::atomic<bool> never{false};
      std::optional<Result> made = make_(e.job.job, never);
      lock.lock();
      e.state = State::Taken;
      return made;
    }
    finished_.wait(lock, [&] { return e.state != State::Making; });
    if (e.state == State::Taken) return std::nullopt;
    e.state = State::Taken;
    return std::move(e.result);
  }

  // Has the worker make the thing next, before the rest of the queue; false when there is no
  // worker, or the name is not queued or was handed over already (it will not come from
  // TakeFinished then).
  bool Hurry(std::string_view name) {
    const std::lock_guard lock(mutex_);
    Entry* e = Find(name);
    if (!background_ || !e || e->state == State::Taken) return false;
    if (e->state == State::Queued)
      hurried_.push_back(static_cast<std::size_t>(e - entries_.data()));
    return true;
  }

  // What the worker has finished since the last call.
  std::vector<Finished> TakeFinished() {
    std::vector<Finished> out;
    const std::lock_guard lock(mutex_);
    for (Entry& e : entries_)
      if (e.state == State::Finished) {
        e.state = State::Taken;
        out.push_back({e.job.name, std::move(e.result)});
      }
    return out;
  }

  // Things not made yet (queued, or being made).
  int waiting() const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
      return e.state == State::Queued || e.state == State::Making;
    }));
  }

 private:
  enum class State { Queued, Making, Finished, Taken };
  struct Entry {
    Named job;
    State state = State::Queued;
    Result result;
  };

  void Work() {
    for (;;) {
      Entry* e = nullptr;
      {
        const std::lock_guard lock(mutex_);
        if (stopping_ || !(e = NextForWorker())) return;
        e->state = State::Making;
      }
      std::optional<Result> made = make_(e->job.job, abandon_);
      if (!made) return;  // the queue is going: nobody will take it
      {
        const std::lock_guard lock(mutex_);
        e->result = std::move(*made);
        e->state = State::Finished;
      }
      finished_.notify_all();
    }
  }
  Entry* NextForWorker() {  // with the lock held
    while (!hurried_.empty()) {
      Entry& e = entries_[hurried_.front()];
      hurried_.erase(hurried_.begin());
      if (e.state == State::Queued) return &e;
    }
    for (Entry& e : entries_)
      if (e.state == State::Queued) return &e;
    return nullptr;
  }
  Entry* Find(std::string_view name) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.job.name == name; });
    return it == entries_.end() ? nullptr : &*it;
  }

  Maker make_;
  mutable std::mutex mutex_;
  std::condition_variable finished_;
  std::vector<Entry> entries_;  // never changes size once made, so an Entry stays put
  std::vector<std::size_t> hurried_;
  bool stopping_ = false;
  std::atomic<bool> abandon_{false};  // read by the worker while it makes a thing, unlocked
  bool background_ = false;
  std::future<void> worker_;  // last: it starts once everything above exists
};

}  // namespace hadal

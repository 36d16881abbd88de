// The queue that makes sounds for the device: each sound is handed over exactly once, whether
// the worker finished it or it was asked for first; without a worker nothing is made until it
// is asked for.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "engine/audio/SoundQueue.h"
#include "engine/audio/SoundSynth.h"

namespace hadal {
namespace {

std::vector<SoundQueue::Job> Jobs(int n) {
  std::vector<SoundQueue::Job> jobs;
  for (int i = 0; i < n; ++i) {
    SoundRecipe r =
        SoundRecipe::Parse(R"({"duration": 0.5, "layers": [{"wave": "saw", "frequency": )" +
                           std::to_string(100 + 50 * i) + "}]}");
    jobs.push_back({"S" + std::to_string(i), r});
  }
  return jobs;
}

TEST(SoundQueue, WithoutAWorkerASoundIsMadeOnlyWhenAskedForAndOnlyOnce) {
  SoundQueue q(Jobs(3), false);
  EXPECT_TRUE(q.TakeFinished().empty());
  EXPECT_FALSE(q.Hurry("S1")) << "nobody would make it";
  const std::optional<Pcm16> s1 = q.Take("S1");
  ASSERT_TRUE(s1);
  // The same samples the synthesizer makes, in 16 bits.
  const Pcm16 expected = ToPcm16(SoundSynth::Render(Jobs(3)[1].recipe));
  EXPECT_EQ(s1->samples, expected.samples);
  EXPECT_EQ(s1->sampleRate, expected.sampleRate);
  EXPECT_FALSE(q.Take("S1")) << "handed over already";
  EXPECT_FALSE(q.Take("Nothing"));
  EXPECT_EQ(q.waiting(), 2);
  EXPECT_TRUE(q.Take("S0"));
  EXPECT_TRUE(q.Take("S2"));
  EXPECT_EQ(q.waiting(), 0);
}

TEST(SoundQueue, TheWorkerAndTheAskingThreadHandEachSoundOverOnce) {
  SoundQueue q(Jobs(6), true);
  EXPECT_TRUE(q.Hurry("S5") || !q.Take("S5"));
  std::multiset<std::string> got;
  if (q.Take("S3")) got.insert("S3");  // made here, or waited for, or finished already
  for (int i = 0; i < 1000 && q.waiting() > 0; ++i) {
    for (SoundQueue::Made& m : q.TakeFinished()) {
      EXPECT_FALSE(m.pcm.samples.empty()) << m.name;
      got.insert(m.name);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  for (SoundQueue::Made& m : q.TakeFinished()) got.insert(m.name);
  EXPECT_EQ(got, (std::multiset<std::string>{"S0", "S1", "S2", "S3", "S4", "S5"}));
  EXPECT_FALSE(q.Hurry("S0")) << "handed over already";
}

TEST(SoundQueue, StopsWithSoundsLeftToMake) {
  auto q = std::make_unique<SoundQueue>(Jobs(20), true);
  q.reset();  // must not hang or crash with the worker part way
}

}  // namespace
}  // namespace hadal

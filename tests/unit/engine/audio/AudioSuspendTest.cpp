// Holding every sound while the player is away: a suspended service is silent and its sounds
// stand still, then go on from where they were; the master volume is left alone.
#include <gtest/gtest.h>

#include "engine/audio/NullAudio.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

TEST(AudioSuspend, HoldsEverySoundSilentAndStillThenLetsItGoOn) {
  NullAudio audio(nullptr, HADAL_TEST_ASSET_DIR);
  audio.SetListenerVolume(0.8f);
  const IAudio::SourceId id = audio.CreateSource();
  SoundSettings s;
  s.clip = "HullImpact";
  s.spatial = false;
  audio.UpdateSource(id, s);
  ASSERT_GT(audio.ClipLength("HullImpact"), 0.2f);
  audio.Play(id);
  audio.Update(0.1f);
  const float heard = audio.HeardGain(id);
  ASSERT_GT(heard, 0);
  audio.SetSuspended(true);
  EXPECT_TRUE(audio.suspended());
  EXPECT_EQ(audio.HeardGain(id), 0);
  audio.Update(60);  // a minute away: the knock must not have run out meanwhile
  EXPECT_TRUE(audio.IsPlaying(id));
  EXPECT_FLOAT_EQ(audio.Record(id)->playhead, 0.1f);
  EXPECT_FLOAT_EQ(audio.listenerVolume(), 0.8f) << "the master volume is the player's";
  audio.SetSuspended(false);
  EXPECT_FLOAT_EQ(audio.HeardGain(id), heard);
  audio.Update(0.05f);
  EXPECT_FLOAT_EQ(audio.Record(id)->playhead, 0.15f);
}

}  // namespace
}  // namespace hadal

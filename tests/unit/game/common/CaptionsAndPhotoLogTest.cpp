// Captions (timed lines, the limit on lines, the switch from the "display" key, a sound's
// words) and the photo log (what a picture records, the bound, the panel's text).
#include <gtest/gtest.h>

#include "game/common/CaptionScript.h"
#include "game/common/SoundCaption.h"
#include "game/frontend/MenuControllerScript.h"
#include "game/sub/PhotoLogScript.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// Checks three kinds of text the player's settings and actions produce: caption lines, the stored
// display line and the photo log panel. The caption tests run a small scene in frames of 0.1 s,
// adding lines directly or by playing a sound, and read the result from a text element. The
// display line is tested as plain text written and read back, and the caption switch is one of its
// fields. The photo log tests record pictures and compare the kept entries with the panel's text.
const char* kCaptionScene = R"({"objects": [
  {"name": "Captions", "components": [{"type": "CaptionScript", "Line": "Line", "MaxLines": 2}]},
  {"name": "Line", "components": [{"type": "TextElement"}]},
  {"name": "Radio", "components": [
    {"type": "AudioSource", "clip": "RadioVoice", "spatial": false},
    {"type": "SoundCaption", "Seconds": 1, "Starts": [0, 0.5], "Lines": ["first", "second"]}]}
]})";

struct CaptionRig {
  // The preference is stored before the scene opens, so that the caption script finds it when it
  // starts. An empty string leaves the key unset, which stands for a first run. The Step gives the
  // scene its first frame before a test looks at it.
  explicit CaptionRig(const std::string& display = "") : t(0.1f) {
    if (!display.empty()) t.engine().services().prefs->SetString("display", display);
    t.Open("Captions", kCaptionScene);
    t.Step();
  }
  CaptionScript& cap() { return *t.world().FindActive("Captions")->GetComponent<CaptionScript>(); }
  std::string line() { return t.world().FindActive("Line")->GetComponent<TextElement>()->text; }
  test::TestEngine t;
};

TEST(Captions, LinesShowForTheirTimeNewestLastAndAtMostMaxLines) {
  CaptionRig r;
  ShowCaption(r.t.world(), "a", 0.25f);
  ShowCaption(r.t.world(), "b", 1);
  EXPECT_EQ(r.line(), "a\nb");
  ShowCaption(r.t.world(), "c", 1);  // the oldest goes to make room
  EXPECT_EQ(r.line(), "b\nc");
  // 11 frames of 0.1 s make 1.1 s, just past the one second that "b" and "c" were given.
  r.t.Step(11);
  EXPECT_EQ(r.line(), "");
  // Empty text, no time and a negative time add nothing.
  r.cap().Say("", 1);
  r.cap().Say("x", 0);
  r.cap().Say("y", -1);
  EXPECT_EQ(r.cap().Shown(), "");
}

TEST(Captions, TheDisplayKeySwitchesThemAndOldOrDamagedLinesKeepThemOn) {
  struct Case {
    const char* stored;
    bool on;
  };
  // A missing sixth field means on, and only a valid 0 there turns captions off. A line that
  // cannot be read also leaves them on, so damage never silences them.
  const Case cases[] = {
      {"", true},                     // nothing stored
      {"1,0,1280,720,0.8", true},     // a line from before captions
      {"1,0,1280,720,0.8,1", true},   //
      {"1,0,1280,720,0.8,0", false},  //
      {"1,0,1280,720,0.8,7", true},   // damaged: the whole line is refused
      {"garbage", true},              //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // A new rig for each case, since the stored line has to be in place before the scene opens.
    CaptionRig r(c.stored);
    EXPECT_EQ(r.cap().CaptionsOn, c.on);
    r.cap().Say("hello", 1);
    EXPECT_EQ(r.line(), c.on ? "hello" : "");
  }
}

// The lines start at 0 and 0.5 s and each stays for 1 s. After the first frame only "first" shows;
// five frames later 0.5 s has passed and both show, as "first" lasts until about 1 s. Twenty more
// frames go well past the end of "second" at about 1.5 s.
TEST(Captions, ASoundCaptionsEachStartWithItsLinesAtTheirTimes) {
  CaptionRig r;
  AudioSource& radio = *r.t.world().FindActive("Radio")->GetComponent<AudioSource>();
  radio.Play();
  r.t.Step();
  EXPECT_EQ(r.line(), "first");
  r.t.Step(5);
  EXPECT_EQ(r.line(), "first\nsecond");
  r.t.Step(20);
  EXPECT_EQ(r.line(), "");
  // Once the sound has stopped, a new start brings its words again.
  radio.Stop();
  // This frame runs between Stop and Play, so the sound is stopped for a whole frame before it
  // starts again.
  r.t.Step();
  radio.Play();
  r.t.Step();
  EXPECT_EQ(r.line(), "first");
}

TEST(DisplayLine, CaptionsFieldRoundTripsAndFiveFieldsStillRead) {
  const DisplaySettings off{true, false, 1280, 720, 0.5f, false};
  // Six values are given above but seven are written; the closing 0.5 is not set by this test.
  EXPECT_EQ(WriteDisplayLine(off), "1,0,1280,720,0.5,0,0.5");
  EXPECT_EQ(ReadDisplayLine(WriteDisplayLine(off)), off);
  const auto old = ReadDisplayLine("0,1,800,600,1");
  ASSERT_TRUE(old);
  EXPECT_TRUE(old->captions);
  EXPECT_EQ(old->width, 800);
  // The sixth field takes 0 or 1, so 2 refuses the whole line. Eight fields are too many, and a
  // trailing comma leaves an empty sixth field, which is not the same as leaving it out.
  EXPECT_FALSE(ReadDisplayLine("0,1,800,600,1,2"));
  EXPECT_FALSE(ReadDisplayLine("0,1,800,600,1,1,1,1"));
  EXPECT_FALSE(ReadDisplayLine("0,1,800,600,1,"));
}

const char* kLogScene = R"({"objects": [
  {"name": "PhotoLog", "components": [
    {"type": "TextElement"}, {"type": "PhotoLogScript", "Capacity": 3, "LogText": "PhotoLog"}]}
]})";

TEST(PhotoLog, KeepsTheLastPicturesWithTheirFiguresNewestFirst) {
  test::TestEngine t;
  t.Open("Log", kLogScene);
  t.Step();
  PhotoLogScript& log = *t.world().FindActive("PhotoLog")->GetComponent<PhotoLogScript>();
  // Held by reference, so the later checks see the text as Record has rewritten it.
  const std::string& text = t.world().FindActive("PhotoLog")->GetComponent<TextElement>()->text;
  EXPECT_EQ(text, "PHOTO LOG\nno pictures yet");
  struct Shot {
    Vec2 pos;
    float heading;
    bool node;
  };
  const Shot shots[] = {{{60, 40}, 0, false},
                        {{61.5f, 39}, 90, true},
                        {{-5, 12}, 359, false},
                        {{100, 200}, 180.4f, true}};
  for (const Shot& s : shots) log.Record(s.pos, s.heading, s.node);
  // Taken counts every picture, also those dropped. With a capacity of 3, the four shots leave
  // numbers 2, 3 and 4.
  EXPECT_EQ(log.Taken, 4);
  ASSERT_EQ(log.entries().size(), 3u);  // the first dropped out
  EXPECT_EQ(log.entries().front().number, 2);
  EXPECT_FLOAT_EQ(log.entries().front().x, 61.5f);
  EXPECT_FLOAT_EQ(log.entries().front().y, 39);
  EXPECT_TRUE(log.entries().front().completedNode);
  EXPECT_EQ(log.entries().back().number, 4);
  // The entries run from oldest to newest, but the panel lists them the other way round, so 004
  // must come before 003 and 002.
  const auto first = text.find("004"), mid = text.find("003"), last = text.find("002");
  ASSERT_NE(first, std::string::npos);
  EXPECT_LT(first, mid);
  EXPECT_LT(mid, last);
  EXPECT_EQ(text.find("001"), std::string::npos);
  // Positions are padded to three digits with one decimal and headings to three whole digits, so
  // 61.5, 39 and 90 become 061.5, 039.0 and 090.
  EXPECT_NE(text.find("061.5  039.0  090  NODE"), std::string::npos) << text;
  EXPECT_NE(text.find("  miss"), std::string::npos) << text;
}

TEST(PhotoLog, AMissSaysWhichNodeItMissedAndWhy) {
  test::TestEngine t;
  t.Open("Log", kLogScene);
  t.Step();
  PhotoLogScript& log = *t.world().FindActive("PhotoLog")->GetComponent<PhotoLogScript>();
  // The last two arguments are the node and the reason: true reads "too far", false "wrong hdg".
  // Node 0 stands for no node and leaves a bare "miss".
  log.RecordMiss({213.5f, 180.1f}, 354, 4, false);
  log.RecordMiss({150, 160}, 10, 3, true);
  log.RecordMiss({400, 400}, 0, 0, false);  // nothing left open to name
  const std::string& text = t.world().FindActive("PhotoLog")->GetComponent<TextElement>()->text;
  EXPECT_NE(text.find("213.5  180.1  354  miss: 4 wrong hdg"), std::string::npos) << text;
  EXPECT_NE(text.find("150.0  160.0  010  miss: 3 too far"), std::string::npos) << text;
  // The line break right after "miss" proves that no reason follows. It is there because the
  // newest entry comes first and older ones stand below it.
  EXPECT_NE(text.find("400.0  400.0  000  miss\n"), std::string::npos) << text;
}

TEST(PhotoLog, AThousandPicturesKeepOnlyTheCapacity) {
  test::TestEngine t;
  t.Open("Log", kLogScene);
  t.Step();
  PhotoLogScript& log = *t.world().FindActive("PhotoLog")->GetComponent<PhotoLogScript>();
  for (int i = 0; i < 1000; ++i) log.Record({static_cast<float>(i), 0}, 0, false);
  EXPECT_EQ(log.Taken, 1000);
  EXPECT_EQ(log.entries().size(), 3u);
  // Numbers keep counting up when entries drop out, so the newest is 1000 and not 3.
  EXPECT_EQ(log.entries().back().number, 1000);
}

}  // namespace
}  // namespace hadal

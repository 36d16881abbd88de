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

// The caption tests open small scenes with one caption line, feed it through ShowCaption, Say or a
// playing AudioSource, and read the resulting text from the TextElement. Their engines step a
// tenth of a second at a time, so step counts translate directly into caption times. The photo log
// tests call Record and RecordMiss on a log with room for three pictures, then compare its entries
// with the panel's text. One of them opens the scene again to follow the pictures through
// PhotoLogMemory on the PERSIST object.
const char* kCaptionScene = R"({"objects": [
  {"name": "Captions", "components": [{"type": "CaptionScript", "Line": "Line", "MaxLines": 2}]},
  {"name": "Line", "components": [{"type": "TextElement"}]},
  {"name": "Radio", "components": [
    {"type": "AudioSource", "clip": "RadioVoice", "spatial": false},
    {"type": "SoundCaption", "Seconds": 1, "Starts": [0, 0.5], "Lines": ["first", "second"]}]}
]})";

// Opens the caption scene with an optional stored "display" line and steps once, so a test starts
// with the components running. An empty argument leaves the key unset instead of storing empty
// text.
struct CaptionRig {
  explicit CaptionRig(const std::string& display = "") : t(0.1f) {
    // Stored before the scene opens, so the caption script finds the line when it starts.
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
  // No step has run since the two calls, so adding a caption rewrites the line's text at once.
  EXPECT_EQ(r.line(), "a\nb");
  ShowCaption(r.t.world(), "c", 1);  // the oldest goes to make room
  EXPECT_EQ(r.line(), "b\nc");
  // Eleven steps of 0.1 s make 1.1 s, just past the one second given to "b" and "c".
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
    // A new rig for each case, because the stored line has to be in place before the scene opens.
    CaptionRig r(c.stored);
    EXPECT_EQ(r.cap().CaptionsOn, c.on);
    r.cap().Say("hello", 1);
    // With captions off, Say still takes the call but nothing reaches the line.
    EXPECT_EQ(r.line(), c.on ? "hello" : "");
  }
}

// The scene starts "first" at 0 s and "second" at 0.5 s, and holds each for one second, so for a
// while both are up.
TEST(Captions, ASoundCaptionsEachStartWithItsLinesAtTheirTimes) {
  CaptionRig r;
  AudioSource& radio = *r.t.world().FindActive("Radio")->GetComponent<AudioSource>();
  radio.Play();
  r.t.Step();
  EXPECT_EQ(r.line(), "first");
  r.t.Step(5);
  // Five more steps bring the sound past 0.5 s, while "first" still has part of its second left.
  // The 20 steps after that are 2 s, enough for both to run out.
  EXPECT_EQ(r.line(), "first\nsecond");
  r.t.Step(20);
  EXPECT_EQ(r.line(), "");
  // Once the sound has stopped, a new start brings its words again.
  radio.Stop();
  // A step while the sound is stopped keeps the stop and the new start in separate frames, so the
  // second Play counts as a fresh start.
  r.t.Step();
  radio.Play();
  r.t.Step();
  EXPECT_EQ(r.line(), "first");
}

// A hazard's caption says where it is from the player's facing as the sound starts: a pipe on
// the cabin's starboard side (+x) from a player standing at the centre, and one whose words
// name another place (`At`) than the sound's own object.
const char* kWhereScene = R"({"objects": [
  {"name": "Captions", "components": [{"type": "CaptionScript", "Line": "Line", "MaxLines": 1}]},
  {"name": "Line", "components": [{"type": "TextElement"}]},
  {"name": "Player", "position": [-2000, 0.9, 0]},
  {"name": "Pipe", "position": [-1998, 2, 0], "components": [
    {"type": "AudioSource", "clip": "SteamBurst"},
    {"type": "SoundCaption", "Seconds": 1, "Lines": ["[Steam {where}]"]}]},
  {"name": "Hatch", "position": [-2000, 2, -2]},
  {"name": "Current", "components": [
    {"type": "AudioSource", "clip": "CurrentSurge", "spatial": false},
    {"type": "SoundCaption", "Seconds": 1, "Lines": ["[A current, {where}]"], "At": "Hatch"}]}
]})";

TEST(Captions, AHazardsCaptionSaysWhereItIsFromThePlayersFacingAtItsStart) {
  struct Case {
    float yaw;
    const char* pipe;
    const char* current;  // the hatch, at -z
  };
  // At yaw 0 the player faces +z, and turning by 90 faces +x. The pipe lies at bearing 90 and the
  // hatch at 180; the yaw is taken off to get the side. At 130 the pipe is 40 degrees to the left,
  // which still counts as ahead, and the hatch is 50 to the right. At 140 the pipe is 50 to the
  // left, so "left", and the hatch 40 to the right, so "ahead". The last rows thus hold the change
  // of side between 40 and 50 degrees.
  const Case cases[] = {
      {0, "[Steam to your right]", "[A current, behind you]"},
      {90, "[Steam ahead of you]", "[A current, to your right]"},
      {180, "[Steam to your left]", "[A current, ahead of you]"},
      {270, "[Steam behind you]", "[A current, to your left]"},
      {-40, "[Steam to your right]", "[A current, behind you]"},
      {130, "[Steam ahead of you]", "[A current, to your right]"},
      {140, "[Steam to your left]", "[A current, ahead of you]"},
  };
  for (const Case& c : cases) {
    test::TestEngine t(0.1f);
    t.Open("Where", kWhereScene);
    t.Step();
    // Turned before either sound plays, since the words are chosen from the facing at the sound's
    // start.
    t.world().FindActive("Player")->transform().setLocalEulerAngles({0, c.yaw, 0});
    auto line = [&] { return t.world().FindActive("Line")->GetComponent<TextElement>()->text; };
    t.world().FindActive("Pipe")->GetComponent<AudioSource>()->Play();
    t.Step();
    EXPECT_EQ(line(), c.pipe) << c.yaw;
    t.world().FindActive("Current")->GetComponent<AudioSource>()->Play();
    t.Step();
    // This scene allows one line, so the current's caption pushes out the pipe's, which still had
    // most of its second to run. The direction is that of the hatch named by "At", not of the
    // object that makes the sound.
    EXPECT_EQ(line(), c.current) << c.yaw;
  }
}

TEST(Captions, WithNoPlayerToSpeakFromAHazardIsOnlyNearby) {
  test::TestEngine t(0.1f);
  std::string scene = kWhereScene;
  // The 8 is the length of the name with its two quotation marks. Renaming the object leaves the
  // scene without a "Player" to take a facing from.
  scene.replace(scene.find("\"Player\""), 8, "\"Nobody\"");
  t.Open("Where", scene);
  t.Step();
  t.world().FindActive("Pipe")->GetComponent<AudioSource>()->Play();
  t.Step();
  EXPECT_EQ(t.world().FindActive("Line")->GetComponent<TextElement>()->text, "[Steam nearby]");
}

TEST(DisplayLine, CaptionsFieldRoundTripsAndFiveFieldsStillRead) {
  const DisplaySettings off{true, false, 1280, 720, 0.5f, false};
  // The sixth field is the captions switch, written as 0. The seventh is not set by this test, so
  // its 0.5 is the default of the settings type.
  EXPECT_EQ(WriteDisplayLine(off), "1,0,1280,720,0.5,0,0.5");
  EXPECT_EQ(ReadDisplayLine(WriteDisplayLine(off)), off);
  const auto old = ReadDisplayLine("0,1,800,600,1");
  ASSERT_TRUE(old);
  // A line of five fields has no captions field, and reads as captions on.
  EXPECT_TRUE(old->captions);
  EXPECT_EQ(old->width, 800);
  // The three refused lines have a switch that is neither 0 nor 1, eight fields, and an empty
  // sixth field after the last comma. Each refuses the whole line, not just the field at fault.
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
  // A reference to the element's own string, so the checks after the pictures see the new text
  // without another lookup.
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
  // Four pictures into a log for three. No step follows, so Record has to refresh the panel's text
  // itself.
  for (const Shot& s : shots) log.Record(s.pos, s.heading, s.node);
  EXPECT_EQ(log.Taken, 4);
  ASSERT_EQ(log.entries().size(), 3u);  // the first dropped out
  // The entries run oldest to newest, the opposite of the panel, which puts the newest at the top.
  // Numbers stay with their pictures, so after the first has dropped out the front entry is number
  // 2.
  EXPECT_EQ(log.entries().front().number, 2);
  EXPECT_FLOAT_EQ(log.entries().front().x, 61.5f);
  EXPECT_FLOAT_EQ(log.entries().front().y, 39);
  EXPECT_TRUE(log.entries().front().completedNode);
  EXPECT_EQ(log.entries().back().number, 4);
  const auto first = text.find("004"), mid = text.find("003"), last = text.find("002");
  ASSERT_NE(first, std::string::npos);
  EXPECT_LT(first, mid);
  EXPECT_LT(mid, last);
  EXPECT_EQ(text.find("001"), std::string::npos);
  // Positions are padded to three digits before the point and one after, and headings to three
  // digits: 61.5, 39 and 90 become 061.5, 039.0 and 090.
  EXPECT_NE(text.find("061.5  039.0  090  NODE"), std::string::npos) << text;
  EXPECT_NE(text.find("  miss"), std::string::npos) << text;
}

TEST(PhotoLog, AMissSaysWhichNodeItMissedAndWhy) {
  test::TestEngine t;
  t.Open("Log", kLogScene);
  t.Step();
  PhotoLogScript& log = *t.world().FindActive("PhotoLog")->GetComponent<PhotoLogScript>();
  // The last two arguments are the node missed and whether distance was the reason: 4 with false
  // reads "4 wrong hdg", 3 with true reads "3 too far".
  log.RecordMiss({213.5f, 180.1f}, 354, 4, false);
  log.RecordMiss({150, 160}, 10, 3, true);
  log.RecordMiss({400, 400}, 0, 0, false);  // nothing left open to name
  const std::string& text = t.world().FindActive("PhotoLog")->GetComponent<TextElement>()->text;
  EXPECT_NE(text.find("213.5  180.1  354  miss: 4 wrong hdg"), std::string::npos) << text;
  EXPECT_NE(text.find("150.0  160.0  010  miss: 3 too far"), std::string::npos) << text;
  // Node 0 stands for no node, so the row ends right after "miss". The newline can be matched
  // because this newest picture is at the top, with older rows below it.
  EXPECT_NE(text.find("400.0  400.0  000  miss\n"), std::string::npos) << text;
}

TEST(PhotoLog, TheRunsPicturesOutliveTheSceneOpeningAgain) {
  test::TestEngine t;
  const std::string withPersist = R"({"objects": [
    {"name": "PERSIST", "components": [{"type": "PersistScript"}, {"type": "PhotoLogMemory"}]},
    {"name": "PhotoLog", "components": [
      {"type": "TextElement"}, {"type": "PhotoLogScript", "Capacity": 3, "LogText": "PhotoLog"}]}
  ]})";
  t.Open("Log", withPersist);
  t.Step();
  // Looks the component up at each call, because opening the scene again builds a new PhotoLog
  // object and a pointer from the earlier scene must not be used.
  auto log = [&t] { return t.world().FindActive("PhotoLog")->GetComponent<PhotoLogScript>(); };
  log()->Record({60, 75}, 30, true);
  log()->RecordMiss({100, 90}, 80, 2, true);
  t.Open("Log", withPersist);  // a continue from a checkpoint opens the scene anew
  t.Step();
  EXPECT_EQ(log()->Taken, 2);
  ASSERT_EQ(log()->entries().size(), 2u);
  // The last entry is still the miss of node 2, so the reason for a miss is carried over along
  // with the figures.
  EXPECT_EQ(log()->entries().back().missedNode, 2);
  const std::string& text = t.world().FindActive("PhotoLog")->GetComponent<TextElement>()->text;
  EXPECT_NE(text.find("060.0  075.0  030  NODE"), std::string::npos) << text;
  log()->Record({1, 2}, 3, false);
  // Two pictures came over from the first opening, so the next one is number 3 and not 1.
  EXPECT_EQ(log()->entries().back().number, 3) << "numbering goes on";

  // The memory is emptied before the scene opens, so the new log finds nothing to take over and
  // its count starts from 0 again.
  t.world().FindActive("PERSIST")->GetComponent<PhotoLogMemory>()->Clear();  // a new dive
  t.Open("Log", withPersist);
  t.Step();
  EXPECT_EQ(log()->Taken, 0);
  EXPECT_TRUE(log()->entries().empty());
}

TEST(PhotoLog, AThousandPicturesKeepOnlyTheCapacity) {
  test::TestEngine t;
  t.Open("Log", kLogScene);
  t.Step();
  PhotoLogScript& log = *t.world().FindActive("PhotoLog")->GetComponent<PhotoLogScript>();
  for (int i = 0; i < 1000; ++i) log.Record({static_cast<float>(i), 0}, 0, false);
  // Taken counts every picture, while the entries stop at the capacity. After 1000 pictures the
  // log holds numbers 998 to 1000.
  EXPECT_EQ(log.Taken, 1000);
  EXPECT_EQ(log.entries().size(), 3u);
  EXPECT_EQ(log.entries().back().number, 1000);
}

}  // namespace
}  // namespace hadal

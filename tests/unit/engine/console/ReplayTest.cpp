// Recordings: what the hands did goes down as console lines that give the same input back,
// frames carry their own length, and the digest tells two end states apart.
#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <sstream>

#include "engine/console/Console.h"
#include "engine/console/StateDigest.h"
#include "engine/input/InputRecorder.h"
#include "support/ConsoleFixture.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// Checks the round trip between live input and console text. The recorder turns device calls into
// lines, and the other tests run lines of the same forms through the console and look at the
// touches, the clock and the digest they leave. A recording is a run of device lines closed by
// frame lines and ends with a digest line, which fails if the replay reached another state.
class ReplayTest : public test::ConsoleFixture {};

TEST_F(ReplayTest, TheRecorderWritesTheDevicesAsLinesTheConsoleTakesBack) {
  std::ostringstream lines;
  InputRecorder rec(lines);
  t.input().SetRecorder(&rec);
  t.input().SetKey(SDL_SCANCODE_LSHIFT, true);
  t.input().SetKey(SDL_SCANCODE_LSHIFT, true);  // held: no second line
  t.input().SetMouseButton(1, true);
  // Motion adds up within a frame: 3 + 2 and -1 + 4 give the single line "physical motion 5 3".
  t.input().AddMouseMotion({3, -1});
  t.input().AddMouseMotion({2, 4});  // summed into the frame's one motion line
  t.input().ConnectController(7, "Pad \"One\"");
  t.input().SetControllerAxis(7, SDL_CONTROLLER_AXIS_LEFTX, 0.25f);
  // An axis is a position, not a movement, so a later value replaces the earlier one and only 0.5
  // is written.
  t.input().SetControllerAxis(7, SDL_CONTROLLER_AXIS_LEFTX, 0.5f);  // the last one counts
  t.input().SetControllerButton(7, SDL_CONTROLLER_BUTTON_START, true);
  // The length is written with enough digits to read back as the same float. 0.0125f is not
  // exactly 0.0125, hence "0.0125000002" in the expected text.
  rec.Frame(0.0125f);
  t.input().TouchDown(4, {10, 20});
  t.input().TouchUp(4);
  // Shift, the left mouse button and the pad's start button are still held, so each must get its
  // own release line. Without them a replay would go on holding them.
  t.input().ReleaseKeysAndButtons();  // the window lost the focus
  // The device came in as 7 but leaves as "disconnect 1000": the line does not carry the device's
  // own number.
  t.input().DisconnectController(7);
  rec.Finish("00ff");
  // The recorder is local to this test while the engine belongs to the fixture and outlives it, so
  // it must be detached before the body ends.
  t.input().SetRecorder(nullptr);
  EXPECT_EQ(lines.str(),
            "physical press key \"Left Shift\"\n"
            "physical press mouse left\n"
            "physical motion 5 3\n"  // motion goes down before a device comes or goes
            "connect \"Pad \\\"One\\\"\"\n"
            "physical axis pad leftx 0.5\n"
            "physical press pad start\n"
            "frame 0.0125000002\n"
            "physical touch down 4 10 20\n"
            "physical touch up 4\n"
            "physical release key \"Left Shift\"\n"
            "physical release mouse left\n"
            "physical release pad start\n"
            "disconnect 1000\n"
            "digest is 00ff\n");
}

TEST_F(ReplayTest, AnalogDevicesFingersAndPointersAnswerAndRejectBadLines) {
  EXPECT_EQ(Error(Run("physical motion 12 -3")), "");
  EXPECT_EQ(Error(Run("physical wheel 1")), "");
  EXPECT_EQ(Error(Run("physical touch down 3 100 200")), "");
  ASSERT_EQ(t.input().touches().size(), 1u);
  EXPECT_EQ(t.input().touches()[0].finger, 3);
  EXPECT_EQ(Error(Run("physical touch up 3")), "");
  EXPECT_TRUE(t.input().touches().empty());
  EXPECT_EQ(Error(Run("physical pointer down 0 640 360")), "");
  EXPECT_EQ(Error(Run("physical pointer up 0 640 360")), "");
  // The line is well formed and fails only for want of a controller. The same line passes once one
  // is connected.
  EXPECT_NE(Error(Run("physical axis pad leftx 0.5")).find("no game controller"),
            std::string::npos);
  ASSERT_EQ(Error(Run("connect")), "");
  EXPECT_EQ(Error(Run("physical axis pad leftx 0.5")), "");
  struct Case {
    const char* line;
    const char* says;
  };
  for (const Case c :
       {Case{"physical motion 1", "usage"}, Case{"physical motion a b", "number"},
        Case{"physical wheel", "usage"}, Case{"physical axis key x 1", "usage"},
        Case{"physical axis pad sideways 1", "unknown controller axis"},
        Case{"physical touch poke 1 2 3", "usage"}, Case{"physical touch down 1 2", "usage"},
        Case{"physical pointer down one 2 3", "whole number"}}) {
    const std::string e = Error(Run(c.line));
    EXPECT_NE(e.find(c.says), std::string::npos) << c.line << ": " << e;
  }
}

TEST_F(ReplayTest, FramesRunTheirOwnLengthAndTheDigestFollowsTheState) {
  // Taken before any frame has run, as the state that the later digests are compared with.
  const std::string start = StateDigest(t.engine());
  EXPECT_EQ(Run("digest").find("digest")->asString(), start);
  EXPECT_EQ(Error(Run("digest is " + start)), "");
  const float before = t.world().time().time();
  EXPECT_EQ(Error(Run("frame 0.05")), "");
  EXPECT_NEAR(t.world().time().time() - before, 0.05f, 1e-6f);
  EXPECT_NE(StateDigest(t.engine()), start) << "one frame more is another state";
  const int frames = t.world().time().frameCount();
  EXPECT_EQ(Run("frame 0.25 4").find("frames")->asInt(), 4);
  EXPECT_EQ(t.world().time().frameCount(), frames + 4);
  // One frame of 0.05 and four of 0.25 make 1.05 seconds since the first reading. The tolerance is
  // wider than above because more float additions are involved.
  EXPECT_NEAR(t.world().time().time() - before, 1.05f, 1e-5f);
  // Five frames have passed since this digest was taken, so the check must now fail.
  const std::string e = Error(Run("digest is " + start));
  EXPECT_NE(e.find("ended in another state"), std::string::npos) << e;
  // Lengths that are missing, negative, too long (11) or not a number are refused, as are bad
  // frame counts and a digest line without "is".
  for (const char* bad : {"frame", "frame -1", "frame 11", "frame soon", "frame 0.1 -2",
                          "frame 0.1 many", "digest was 12"})
    EXPECT_NE(Error(Run(bad)), "") << bad;
  EXPECT_TRUE(console.failed());
}

}  // namespace
}  // namespace hadal

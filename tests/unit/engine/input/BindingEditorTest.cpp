// Rebinding as the controls page does it, on the shipped bindings and the page's own rows: a
// source taken from another row swaps over, second slots, sticks, the reset, the file written
// back out, and a damaged user file that is kept until the player changes a binding.
#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/FileText.h"
#include "engine/input/BindingEditor.h"
#include "engine/input/InputService.h"
#include "game/frontend/ControlsPageScript.h"
#include "platform/Log.h"

namespace hadal {
namespace {

// Checks rebinding at three depths. AssignSlot and SlotSource are called straight on a Bindings
// value, then the same edits go through InputService, where a frame has to be polled before the
// player reads them, and last through files in a folder made for the one test. Rows are found by
// their label, and the index found also picks the row's target, so labels and targets must stay in
// the same order. The closing tests cover how a source is named on screen and which pad decides
// the names.
const std::string kShipped = std::string(HADAL_TEST_ASSET_DIR) + "/input/bindings.json";

// Parses the file anew on each call, so a test may edit its copy and call this again for an
// untouched one to compare with, as the reset test does.
Bindings Shipped() {
  return Bindings::Parse(ReadDataFile(kShipped));
}

const std::vector<RebindTarget>& KeyRows() {
  return ControlsPageScript::RowTargets(InputFamily::KeysAndMouse);
}
const std::vector<RebindTarget>& PadRows() {
  return ControlsPageScript::RowTargets(InputFamily::Controller);
}

// The page's rows by label, so a test reads as the page does.
int Row(InputFamily family, const std::string& label) {
  const auto& labels = ControlsPageScript::RowLabels(family);
  for (std::size_t i = 0; i < labels.size(); ++i)
    if (labels[i] == label) return static_cast<int>(i);
  // ADD_FAILURE marks the test failed but lets it run on, and row 0 keeps the caller's index
  // inside the list. A renamed label therefore shows up as "no row", not as a crash.
  ADD_FAILURE() << "no row " << label;
  return 0;
}

// The code only means something together with its kind: SDL gives the A key and the first side
// mouse button the same number, 4. The kind has to be part of every comparison of two sources.
InputSource Key(SDL_Scancode k) {
  return {InputSource::Kind::Key, k};
}
InputSource Mouse(int b) {
  return {InputSource::Kind::MouseButton, b};
}
InputSource Pad(SDL_GameControllerButton b) {
  return {InputSource::Kind::PadButton, b};
}
// 0 is the left stick and 1 the right. One such source stands for the whole stick, both axes at
// once, so a stick row is rebound in one go.
InputSource Stick(int s) {
  return {InputSource::Kind::PadStick, s};
}

// Reads a slot the way a player would name it: the label gives the row index, the index gives the
// target, and the target is looked up in the bindings passed in. Slots count from 0.
InputSource KeySlot(const Bindings& b, const std::string& row, int slot) {
  return SlotSource(b, KeyRows()[static_cast<std::size_t>(Row(InputFamily::KeysAndMouse, row))],
                    InputFamily::KeysAndMouse, slot);
}
InputSource PadSlot(const Bindings& b, const std::string& row, int slot) {
  return SlotSource(b, PadRows()[static_cast<std::size_t>(Row(InputFamily::Controller, row))],
                    InputFamily::Controller, slot);
}

TEST(BindingEditor, TheShippedSlotsAreTheFileOrder) {
  const Bindings b = Shipped();
  EXPECT_EQ(KeySlot(b, "USE", 0), Mouse(SDL_BUTTON_LEFT));
  EXPECT_EQ(KeySlot(b, "USE", 1), Key(SDL_SCANCODE_E));
  EXPECT_EQ(KeySlot(b, "WALK FORWARD", 0), Key(SDL_SCANCODE_W));
  EXPECT_EQ(KeySlot(b, "WALK BACK", 0), Key(SDL_SCANCODE_S));  // the other half of MovementY
  // A slot that nothing fills reads as an empty source. It is a normal answer, not an error.
  EXPECT_TRUE(KeySlot(b, "WALK BACK", 1).empty());
  EXPECT_EQ(KeySlot(b, "CONFIRM", 1), Key(SDL_SCANCODE_KP_ENTER));
  EXPECT_EQ(PadSlot(b, "USE", 0), Pad(SDL_CONTROLLER_BUTTON_A));
  EXPECT_EQ(PadSlot(b, "WALK", 0), Stick(0));
  EXPECT_EQ(PadSlot(b, "LOOK", 0), Stick(1));
  EXPECT_TRUE(PadSlot(b, "WALK", 1).empty());  // a stick row has one slot
}

// One rebinding: the source is put into the given slot of the given row. fromSlot is not looked at
// when fromRow is "".
struct SwapCase {
  const char* name;
  InputFamily family;
  const char* row;
  int slot;
  InputSource source;
  // What the slot held before, and who gave the source up (row "" when it was free).
  const char* fromRow;
  int fromSlot;
};

class SwapTest : public ::testing::TestWithParam<SwapCase> {};

// Runs one case on fresh shipped bindings and checks both ends of the swap, then that no clashing
// row still holds the source.
TEST_P(SwapTest, ASourceInUseMovesOverAndTheOtherRowTakesTheOldOne) {
  const SwapCase& c = GetParam();
  Bindings b = Shipped();
  const auto& rows = c.family == InputFamily::Controller ? PadRows() : KeyRows();
  const int row = Row(c.family, c.row);
  // Has to be read before AssignSlot, which changes b in place; afterwards the slot already holds
  // the new source.
  const InputSource old = SlotSource(b, rows[static_cast<std::size_t>(row)], c.family, c.slot);
  // The whole row list goes in because the present holder of the source is searched for among
  // those rows.
  const RebindSwap swap = AssignSlot(b, rows, row, c.slot, c.source);
  EXPECT_EQ(SlotSource(b, rows[static_cast<std::size_t>(row)], c.family, c.slot), c.source);
  if (std::string(c.fromRow).empty()) {
    // Row -1 says that no row had to give anything up, either because the source was free or
    // because its holder may share it.
    EXPECT_EQ(swap.row, -1);
  } else {
    const int from = Row(c.family, c.fromRow);
    EXPECT_EQ(swap.row, from);
    EXPECT_EQ(swap.slot, c.fromSlot);
    EXPECT_EQ(swap.gaveBack, old);
    // The old source lands where the new one was (an empty one just frees that slot).
    if (!old.empty()) {
      EXPECT_EQ(SlotSource(b, rows[static_cast<std::size_t>(from)], c.family, c.fromSlot), old);
    }
  }
  // Held once, not doubled.
  int holders = 0;
  // Counts the slots holding the source, but only in rows whose clashes mask has a bit in common
  // with the edited row's. The edited row counts itself, so the right answer is 1. With Y put on
  // CONFIRM, MAP still holds Y too, but the two masks share no bit, so MAP is left out and the
  // count stays 1. Both slots are asked of every row, since a stick row just reads empty in slot
  // 1.
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (int s = 0; s < 2; ++s)
      holders += (rows[r].clashes & rows[static_cast<std::size_t>(row)].clashes) != 0 &&
                         SlotSource(b, rows[r], c.family, s) == c.source
                     ? 1
                     : 0;
  EXPECT_EQ(holders, 1);
}

// WithinOneRow shows a swap inside a row: USE starts as left mouse and E, E is put into slot 0,
// and left mouse must turn up in slot 1, with USE itself reported as the row that gave the source
// up. The first field becomes part of the test's name, so it must be unique in the list and hold
// no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Rows, SwapTest,
    ::testing::Values(SwapCase{"MapKeyOntoUse", InputFamily::KeysAndMouse, "USE", 0,
                               Key(SDL_SCANCODE_M), "MAP", 0},
                      SwapCase{"WalkKeyOntoAnotherHalf", InputFamily::KeysAndMouse, "WALK FORWARD",
                               0, Key(SDL_SCANCODE_S), "WALK BACK", 0},
                      SwapCase{"WithinOneRow", InputFamily::KeysAndMouse, "USE", 0,
                               Key(SDL_SCANCODE_E), "USE", 1},
                      SwapCase{"FreeKeyAsSecond", InputFamily::KeysAndMouse, "MAP", 1,
                               Key(SDL_SCANCODE_TAB), "", 0},
                      SwapCase{"MouseButtonOntoMenu", InputFamily::KeysAndMouse, "MENU", 1,
                               Mouse(SDL_BUTTON_LEFT), "USE", 0},
                      SwapCase{"PadButtonOntoBriefing", InputFamily::Controller, "BRIEFING", 0,
                               Pad(SDL_CONTROLLER_BUTTON_Y), "MAP", 0},
                      // Confirming may share a control's button: the map's stays the map's too.
                      SwapCase{"ConfirmSharesWithTheControls", InputFamily::Controller, "CONFIRM",
                               0, Pad(SDL_CONTROLLER_BUTTON_Y), "", 0},
                      SwapCase{"ConfirmAndMenuClash", InputFamily::KeysAndMouse, "CONFIRM", 1,
                               Key(SDL_SCANCODE_ESCAPE), "MENU", 0},
                      SwapCase{"SticksSwap", InputFamily::Controller, "WALK", 0, Stick(1), "LOOK",
                               0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BindingEditor, ASourceSharedByTwoRowsLeavesBothForARowThatClashesWithThem) {
  Bindings b = Shipped();
  // The south button uses and confirms; cancel clashes with both.
  const RebindSwap swap = AssignSlot(b, PadRows(), Row(InputFamily::Controller, "CANCEL"), 0,
                                     Pad(SDL_CONTROLLER_BUTTON_A));
  // The result names a single row although two rows change here. The slots themselves must be read
  // to see what happened to CONFIRM.
  EXPECT_EQ(swap.row, Row(InputFamily::Controller, "USE"));
  EXPECT_EQ(PadSlot(b, "CANCEL", 0), Pad(SDL_CONTROLLER_BUTTON_A));
  // B is what CANCEL held before. USE and CONFIRM shared A, so both may take B in its place and go
  // on sharing.
  EXPECT_EQ(PadSlot(b, "USE", 0), Pad(SDL_CONTROLLER_BUTTON_B));
  EXPECT_EQ(PadSlot(b, "CONFIRM", 0), Pad(SDL_CONTROLLER_BUTTON_B));
}

// What the players read once the bindings changed, through a service as the game has it.
class ServiceFixture : public ::testing::Test {
 protected:
  // Must stay the first member: the two references below are bound to it, and members are set up
  // in the order they are declared.
  InputService input{Shipped()};
  IInputBindings& edit = *input.inputBindings();
  IInputPlayer& player = input.GetPlayer(0);

  // SetKey and the controller setters only record the device state. The player's buttons and axes
  // are read after a poll, so each test sets its input, calls this and then checks.
  void Frame() { input.Poll(); }
};

TEST_F(ServiceFixture, ANewBindingTakesEffectAtOnceAndTheOldKeyLetsGo) {
  // Slot 1 held E, so F takes E's place while the left mouse button stays in slot 0.
  edit.Assign(KeyRows(), Row(InputFamily::KeysAndMouse, "USE"), 1, Key(SDL_SCANCODE_F));
  input.SetKey(SDL_SCANCODE_F, true);
  Frame();
  EXPECT_TRUE(player.GetButtonDown("Use"));
  input.SetKey(SDL_SCANCODE_F, false);
  input.SetKey(SDL_SCANCODE_E, true);
  Frame();
  // GetButton asks whether the action is held, not whether it was just pressed. F is up and E is
  // down at this point, so a true here would mean that E still works.
  EXPECT_FALSE(player.GetButton("Use"));
}

TEST_F(ServiceFixture, AKeyOnAWalkHalfDrivesThatHalf) {
  // The direction comes from the row, not from the key: WALK BACK is the negative half of
  // MovementY, so a held DOWN must read -1 and not 1.
  edit.Assign(KeyRows(), Row(InputFamily::KeysAndMouse, "WALK BACK"), 1, Key(SDL_SCANCODE_DOWN));
  input.SetKey(SDL_SCANCODE_DOWN, true);
  Frame();
  EXPECT_FLOAT_EQ(player.GetAxis("MovementY"), -1);
}

TEST_F(ServiceFixture, SwappedSticksWalkWithTheRightOne) {
  input.ConnectController(7, "pad");
  edit.Assign(PadRows(), Row(InputFamily::Controller, "WALK"), 0, Stick(1));
  // SDL counts a stick pushed up as negative, while MovementY counts forward as positive, so -1
  // here has to read as 1 below. A sign lost in the swap would make the player walk backwards.
  input.SetControllerAxis(7, SDL_CONTROLLER_AXIS_RIGHTY, -1);  // pushed up
  Frame();
  EXPECT_FLOAT_EQ(player.GetAxis("MovementY"), 1);
  // The right stick must also have let go of the look, or one push would walk and turn the view
  // together.
  EXPECT_FLOAT_EQ(player.GetAxis("LookY"), 0);
  input.SetControllerAxis(7, SDL_CONTROLLER_AXIS_RIGHTY, 0);
  // The other half of the swap: the left stick now looks. Only the sign is checked, so the look's
  // scale can change without breaking this test.
  input.SetControllerAxis(7, SDL_CONTROLLER_AXIS_LEFTX, 1);
  Frame();
  EXPECT_GT(player.GetAxis("LookX"), 0);
}

TEST_F(ServiceFixture, ResetBringsBackTheShippedBindings) {
  // Taken before the first edit and only required to have grown, so the test does not depend on
  // how much each call adds.
  const int before = edit.revision();
  edit.Assign(KeyRows(), Row(InputFamily::KeysAndMouse, "USE"), 0, Key(SDL_SCANCODE_M));
  edit.Assign(PadRows(), Row(InputFamily::Controller, "WALK"), 0, Stick(1));
  edit.ResetToDefaults();
  EXPECT_GT(edit.revision(), before);
  const Bindings shipped = Shipped();
  // Comparing the written text covers the whole set at once, including anything the swapped sticks
  // changed in more than one binding.
  EXPECT_EQ(WriteBindingsFile(input.bindings()), WriteBindingsFile(shipped));
  EXPECT_EQ(edit.BoundNames("Use", InputFamily::KeysAndMouse), "LEFT MOUSE / E");
}

TEST_F(ServiceFixture, TheNextPressIsCapturedByFamily) {
  input.ConnectController(3, "pad");
  input.SetKey(SDL_SCANCODE_K, true);
  input.SetControllerButton(3, SDL_CONTROLLER_BUTTON_X, true);
  Frame();
  // Both families had a press in the same frame, and each question returns its own family's source
  // without hiding the other.
  EXPECT_EQ(edit.PressedNow(InputFamily::KeysAndMouse), Key(SDL_SCANCODE_K));
  EXPECT_EQ(edit.PressedNow(InputFamily::Controller), Pad(SDL_CONTROLLER_BUTTON_X));
  EXPECT_TRUE(edit.AnyHeld());
  Frame();  // still held, no longer a press
  EXPECT_TRUE(edit.PressedNow(InputFamily::KeysAndMouse).empty());
  input.SetKey(SDL_SCANCODE_K, false);
  input.SetControllerButton(3, SDL_CONTROLLER_BUTTON_X, false);
  // A stick pushed far enough counts as a press, and the answer is the stick, not the axis that
  // moved. Key and button are let go first, so the stick is the only candidate.
  input.SetControllerAxis(3, SDL_CONTROLLER_AXIS_RIGHTX, 0.8f);
  Frame();
  EXPECT_EQ(edit.PressedNow(InputFamily::Controller), Stick(1));
}

// Every binding of the shipped file, as text, to compare two sets of bindings.
std::string Describe(const Bindings& b) {
  // Actions are written by name and not by index, so two sets still compare equal if their action
  // tables are ordered differently. The stream prints six significant digits, so a smaller
  // difference in scale would not show.
  std::ostringstream out;
  for (const Binding& x : b.bindings)
    out << b.actions[static_cast<std::size_t>(x.action)].name << ' ' << x.category << ' '
        << static_cast<int>(x.source) << ' ' << x.code << ' ' << x.control << ' ' << x.touchAxis
        << ' ' << x.scale << '\n';
  return out.str();
}

TEST(BindingEditor, TheWrittenFileReadsBackTheSame) {
  Bindings b = Shipped();
  AssignSlot(b, KeyRows(), Row(InputFamily::KeysAndMouse, "LOOK LEFT"), 0, Key(SDL_SCANCODE_J));
  AssignSlot(b, PadRows(), Row(InputFamily::Controller, "WALK"), 0, Stick(1));
  const Bindings back = Bindings::Parse(WriteBindingsFile(b));
  EXPECT_EQ(Describe(back), Describe(b));
  // Describe covers only the bindings, so the dead zone and the categories need checks of their
  // own.
  EXPECT_FLOAT_EQ(back.stickDeadZone, b.stickDeadZone);
  EXPECT_EQ(back.categories.size(), b.categories.size());
  // The look key drives the look as far as a full stick does.
  EXPECT_EQ(KeySlot(back, "LOOK LEFT", 0), Key(SDL_SCANCODE_J));
}

// Keeps a copy of each message, since a string_view need not outlive the call, and drops the
// level. Tests count the lines, so one more message from the code under test makes them fail.
struct RecordingLog : ILog {
  std::vector<std::string> lines;
  void Write(LogLevel, std::string_view m) override { lines.emplace_back(m); }
};

class UserFileTest : public ::testing::Test {
 protected:
  // Process id and test name make the folder unique, so tests running side by side in several
  // processes do not write over each other's file. It must be declared before user, which is built
  // from it.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("hadal-bindings-" + std::to_string(::getpid()) + "-" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::string user = (dir / "bindings.json").string();
  std::string assets = std::string(HADAL_TEST_ASSET_DIR);
  RecordingLog log;

  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string UserText() const { return ReadDataFile(user); }
};

TEST_F(UserFileTest, AChangeIsKeptForTheNextRun) {
  {
    // The block ends this service before the next one starts, so the second can know of the change
    // only through the file.
    InputService input(&log, assets, dir.string());
    input.Assign(KeyRows(), Row(InputFamily::KeysAndMouse, "MAP"), 0, Key(SDL_SCANCODE_TAB));
    std::string error;
    ASSERT_TRUE(input.Save(error)) << error;
  }
  InputService next(&log, assets, dir.string());
  EXPECT_EQ(next.bindingsSource(), user);
  // TAB alone: it replaced the shipped key in slot 0, and MAP had no second one.
  EXPECT_EQ(next.BoundNames("Map", InputFamily::KeysAndMouse), "TAB");
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(UserFileTest, ADamagedFileKeepsTheDefaultsAndIsLeftUntilABindingChanges) {
  const std::string damaged = R"({"actions": {"Use": "button"}, "categories": [)";
  // The temporary stream is closed at the end of the statement, so the text is on the disk before
  // the service reads it.
  std::ofstream(user) << damaged;
  InputService input(&log, assets, dir.string());
  // An ASSERT, because the next lines read element 0 and must not run on an empty list.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find(user), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find("using the shipped bindings"), std::string::npos) << log.lines[0];
  EXPECT_EQ(input.BoundNames("Use", InputFamily::KeysAndMouse), "LEFT MOUSE / E");
  // Reading it changed nothing on the disk.
  EXPECT_EQ(UserText(), damaged);
  input.Assign(KeyRows(), Row(InputFamily::KeysAndMouse, "USE"), 1, Key(SDL_SCANCODE_F));
  std::string error;
  ASSERT_TRUE(input.Save(error)) << error;
  // Parse throws on a damaged file, so this line also shows that Save replaced the broken text
  // with a whole file and did not add to it.
  const Bindings stored = Bindings::Parse(UserText());
  EXPECT_EQ(KeySlot(stored, "USE", 1), Key(SDL_SCANCODE_F));
}

TEST_F(UserFileTest, AFileThatCannotBeWrittenIsSaid) {
  // A data folder that is a file: no one, root included, can write under it.
  const std::string notAFolder = (dir / "afile").string();
  std::ofstream(notAFolder) << "x";
  InputService input(&log, assets, notAFolder);
  std::string error;
  // No binding was changed beforehand, so Save has to attempt the write even then and report that
  // it failed.
  EXPECT_FALSE(input.Save(error));
  EXPECT_NE(error.find(notAFolder), std::string::npos) << error;
}

// The label set matters for pad buttons; for keys and mouse buttons the cases just pass Letters.
struct NameCase {
  const char* name;
  InputSource source;
  PadLabels labels;
  const char* shown;
};

class SourceNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(SourceNameTest, NamesAsTheDeviceLabelsIt) {
  EXPECT_EQ(SourceName(GetParam().source, GetParam().labels), GetParam().shown);
}

// Pad buttons are named by position: the south button is A on one kind of pad and CROSS on the
// other. SDL numbers the first side mouse button 4, hence MOUSE 4.
INSTANTIATE_TEST_SUITE_P(
    Sources, SourceNameTest,
    ::testing::Values(
        NameCase{"Letter", Key(SDL_SCANCODE_E), PadLabels::Letters, "E"},
        NameCase{"Enter", Key(SDL_SCANCODE_RETURN), PadLabels::Letters, "ENTER"},
        NameCase{"Escape", Key(SDL_SCANCODE_ESCAPE), PadLabels::Letters, "ESC"},
        NameCase{"Shift", Key(SDL_SCANCODE_LSHIFT), PadLabels::Letters, "LEFT SHIFT"},
        NameCase{"LeftMouse", Mouse(SDL_BUTTON_LEFT), PadLabels::Letters, "LEFT MOUSE"},
        NameCase{"SideMouse", Mouse(SDL_BUTTON_X1), PadLabels::Letters, "MOUSE 4"},
        NameCase{"SouthLetter", Pad(SDL_CONTROLLER_BUTTON_A), PadLabels::Letters, "A"},
        NameCase{"SouthShape", Pad(SDL_CONTROLLER_BUTTON_A), PadLabels::Shapes, "CROSS"},
        NameCase{"EastShape", Pad(SDL_CONTROLLER_BUTTON_B), PadLabels::Shapes, "CIRCLE"},
        NameCase{"WestShape", Pad(SDL_CONTROLLER_BUTTON_X), PadLabels::Shapes, "SQUARE"},
        NameCase{"NorthShape", Pad(SDL_CONTROLLER_BUTTON_Y), PadLabels::Shapes, "TRIANGLE"},
        NameCase{"StartLetter", Pad(SDL_CONTROLLER_BUTTON_START), PadLabels::Letters, "START"},
        NameCase{"StartShape", Pad(SDL_CONTROLLER_BUTTON_START), PadLabels::Shapes, "OPTIONS"},
        NameCase{"ShoulderLetter", Pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), PadLabels::Letters,
                 "LB"},
        NameCase{"ShoulderShape", Pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), PadLabels::Shapes,
                 "R1"},
        NameCase{"Dpad", Pad(SDL_CONTROLLER_BUTTON_DPAD_UP), PadLabels::Shapes, "D-PAD UP"},
        NameCase{"Stick", Stick(1), PadLabels::Letters, "RIGHT STICK"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BindingEditor, PadTypesPickTheirLabels) {
  EXPECT_EQ(LabelsForPadType(PadTypeFromName("playstation")), PadLabels::Shapes);
  EXPECT_EQ(LabelsForPadType(SDL_CONTROLLER_TYPE_PS5), PadLabels::Shapes);
  EXPECT_EQ(LabelsForPadType(PadTypeFromName("xbox")), PadLabels::Letters);
  EXPECT_EQ(LabelsForPadType(PadTypeFromName("generic")), PadLabels::Letters);
  // An unknown name gives -1, which is no SDL controller type; SDL's own "unknown" is 0, so the
  // two can be told apart.
  EXPECT_EQ(PadTypeFromName("gamecube"), -1);
}

TEST_F(ServiceFixture, HintsNameThePadInHand) {
  input.ConnectController(1, "pad", PadLabels::Shapes);
  // The first pad's labels count as soon as it is connected, with no press and no poll.
  EXPECT_EQ(edit.padLabels(), PadLabels::Shapes);
  EXPECT_EQ(edit.BoundNames("Use", InputFamily::Controller), "CROSS");
  input.ConnectController(2, "other pad", PadLabels::Letters);
  input.SetControllerButton(2, SDL_CONTROLLER_BUTTON_Y, true);
  // Read after the second pad was connected, so the rise below comes from the poll that saw its
  // button. Text built from the names can go by the revision to know that it is out of date,
  // though no binding changed.
  const int before = edit.revision();
  Frame();
  EXPECT_GT(edit.revision(), before);
  EXPECT_EQ(edit.BoundNames("Use", InputFamily::Controller), "A");
}

}  // namespace
}  // namespace hadal

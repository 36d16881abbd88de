// A hint names the keys and buttons bound now, on the device in use, in the labels of the
// controller in hand: what "{...}" in a hint's text turns into.
#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include "engine/core/FileText.h"
#include "engine/input/InputService.h"
#include "game/common/DeviceHint.h"
#include "game/frontend/ControlsPageScript.h"

namespace hadal {
namespace {

// The hint tests build an input service from the game's own bindings file and pass its bindings to
// DeviceHint::Fill, which replaces each name in braces with the label of what is bound to it. The
// table covers the forms a name may take on both device families, and the last test changes a
// binding and fills the same hint again. Because the expected labels come from the shipped
// bindings, changing a default there means changing them here too.
InputService ShippedInput() {
  return InputService(
      Bindings::Parse(ReadDataFile(std::string(HADAL_TEST_ASSET_DIR) + "/input/bindings.json")));
}

struct HintCase {
  const char* name;
  const char* text;
  InputFamily family;
  // The labels of the connected pad. They matter only where the hint names a pad button, either by
  // the family in use or by "@pad".
  PadLabels pad;
  const char* shown;
};

class HintTextTest : public ::testing::TestWithParam<HintCase> {};

TEST_P(HintTextTest, NamesTheBindings) {
  InputService input = ShippedInput();
  // A pad is connected in every case, the keyboard ones included, so the family passed to Fill
  // decides what is named and not whether a pad is present.
  input.ConnectController(1, "pad", GetParam().pad);
  EXPECT_EQ(DeviceHint::Fill(GetParam().text, GetParam().family, input.inputBindings()),
            GetParam().shown);
}

constexpr auto Keys = InputFamily::KeysAndMouse;
constexpr auto Pad = InputFamily::Controller;
constexpr auto Letters = PadLabels::Letters;
constexpr auto Shapes = PadLabels::Shapes;

// A bare name gives the first binding, "*" joins them all with "or", "+" and "-" pick one half of
// an axis, and "@pad" or "@keys" overrides the device in use. So "{Use}" is LEFT MOUSE but
// "{Use*}" is LEFT MOUSE or E. A name with nothing bound reads UNBOUND, and a brace that is not
// closed leaves the text as it was.
INSTANTIATE_TEST_SUITE_P(
    Texts, HintTextTest,
    ::testing::Values(
        HintCase{"Plain", "no braces here", Keys, Letters, "no braces here"},
        HintCase{"FirstKey", "MAP ({Map})", Keys, Letters, "MAP (M)"},
        HintCase{"EveryKey", "USE ({Use*})", Keys, Letters, "USE (LEFT MOUSE or E)"},
        HintCase{"FirstOfTwo", "{Use} or {Esc}", Keys, Letters, "LEFT MOUSE or ESC"},
        HintCase{"PadLetters", "USE ({Use}), MAP ({Map})", Pad, Letters, "USE (A), MAP (Y)"},
        HintCase{"PadShapes", "USE ({Use}), MAP ({Map}), {Esc}", Pad, Shapes,
                 "USE (CROSS), MAP (TRIANGLE), OPTIONS"},
        HintCase{"PadStick", "look with the {LookX}", Pad, Letters, "look with the RIGHT STICK"},
        HintCase{"AxisHalves", "{MovementY+} ahead, {MovementY-} back", Keys, Letters,
                 "W ahead, S back"},
        // The menus' keys, which the dive does not bind, and another device's than the one in use.
        HintCase{"MenuOnlyAction", "ENTER OR ({UISubmit@pad})", Keys, Shapes, "ENTER OR (CROSS)"},
        HintCase{"ForcedKeys", "{Esc@keys}", Pad, Letters, "ESC"},
        HintCase{"NothingBound", "CANCEL ({Cancel})", Keys, Letters, "CANCEL (UNBOUND)"},
        HintCase{"UnclosedBrace", "odd {Map", Keys, Letters, "odd {Map"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HintText, FollowsARebinding) {
  InputService input = ShippedInput();
  IInputBindings& edit = *input.inputBindings();
  const auto& rows = ControlsPageScript::RowTargets(InputFamily::KeysAndMouse);
  const auto& labels = ControlsPageScript::RowLabels(InputFamily::KeysAndMouse);
  // The row is found by its label, so the test holds if the controls page puts its rows in another
  // order. Labels and targets share the same index.
  int map = 0;
  while (labels[static_cast<std::size_t>(map)] != "MAP") ++map;
  // Slot 0 is the first binding, the one a bare "{Map}" shows. The edit goes to the service's own
  // bindings, so Fill sees it with no further step.
  edit.Assign(rows, map, 0, {InputSource::Kind::Key, SDL_SCANCODE_TAB});
  EXPECT_EQ(DeviceHint::Fill("MAP ({Map})", InputFamily::KeysAndMouse, &edit), "MAP (TAB)");
}

}  // namespace
}  // namespace hadal

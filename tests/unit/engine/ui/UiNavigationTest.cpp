// Keyboard and controller navigation: the nearest interactable selectable in the pressed
// direction, explicit links, sliders that use left and right themselves, and the select and
// deselect notifications.
#include <gtest/gtest.h>

#include "platform/Ui.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIGroup.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// A menu on a 1280 x 720 canvas, centre-anchored, positions in canvas units:
//
//        NewGame (0, 100)
//   Left (-300, 0)   Middle (0, 0)   Right (300, 0)   FarRight (600, 10)
//        Quit (40, -100)             Diagonal (250, -150)
//        Slider (0, -250)
const char* kMenu = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "NewGame", "position": [0, 100, 0], "components": [{"type": "RectTransform",
       "sizeDelta": [160, 40]}, {"type": "Button"}]},
    {"name": "Left", "position": [-300, 0, 0], "components": [{"type": "RectTransform"},
       {"type": "Button"}]},
    {"name": "Middle", "components": [{"type": "RectTransform"}, {"type": "Button"}]},
    {"name": "Right", "position": [300, 0, 0], "components": [{"type": "RectTransform"},
       {"type": "Button"}]},
    {"name": "FarRight", "position": [600, 10, 0], "components": [{"type": "RectTransform"},
       {"type": "Button"}]},
    {"name": "Quit", "position": [40, -100, 0], "components": [{"type": "RectTransform"},
       {"type": "Button"}]},
    {"name": "Diagonal", "position": [250, -150, 0], "components": [{"type": "RectTransform"},
       {"type": "Button"}]},
    {"name": "Slider", "position": [0, -250, 0], "components": [{"type": "RectTransform"},
       {"type": "Slider", "maxValue": 10, "wholeNumbers": true, "value": 4}]},
    {"name": "Panel", "components": [{"type": "UIGroup", "alpha": 0, "interactable": false,
       "blocksRaycasts": false}], "children": [
      {"name": "Hidden", "position": [150, 0, 0], "components": [{"type": "RectTransform"},
         {"type": "Button"}]}]}
  ]}
]})";

// Every test gets a new fixture, so each one starts from a freshly opened menu, and changes to
// navigation, interactable or the selection never reach the next test.
class UiNavigationTest : public ::testing::Test {
 protected:
  void SetUp() override { t.Open("Menu", kMenu); }
  IUiBackend& ui() { return *t.engine().backends().ui; }
  // Takes a path below Canvas, so nested objects work too, as in "Panel/Hidden". The result of
  // FindActive is dereferenced unchecked, so the name must be one it can find. Tests that need a
  // Button or Slider downcast the result and rely on the scene giving that object that component.
  Selectable* S(const char* name) {
    return t.world().FindActive(std::string("Canvas/") + name)->GetComponent<Selectable>();
  }
  test::TestEngine t;
};

struct NavCase {
  const char* from;
  MoveDirection direction;
  const char* expected;  // nullptr: nothing there
};

// Indexes the table with the enum's value, so the order of the names has to follow the order of
// MoveDirection. The names become part of test names and must stay plain letters.
const char* DirectionName(MoveDirection d) {
  static const char* names[] = {"None", "Left", "Right", "Up", "Down"};
  return names[static_cast<int>(d)];
}

class NearestInDirection : public UiNavigationTest,
                           public ::testing::WithParamInterface<NavCase> {};

TEST_P(NearestInDirection, PicksIt) {
  Selectable* next = ui().FindNext(*S(GetParam().from), GetParam().direction);
  if (!GetParam().expected) {
    // The streamed message is only evaluated when the check fails, and then next is not null, so
    // its name can be read.
    EXPECT_EQ(next, nullptr) << next->object().name();
    return;
  }
  // Stops here on null, because the next line dereferences the result.
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->object().name(), GetParam().expected);
}

// The neighbour need not be straight ahead. Going down from Middle, Quit at offset (40, -100)
// beats Slider at (0, -250), and going up from Left finds NewGame although it lies 300 across and
// only 100 up. The nullptr rows show that the search does not wrap around at the edge of the menu.
INSTANTIATE_TEST_SUITE_P(
    Menu, NearestInDirection,
    ::testing::Values(
        // The hidden button at (150, 0) is nearer than Right but not interactable.
        NavCase{"Middle", MoveDirection::Right, "Right"},
        NavCase{"Middle", MoveDirection::Left, "Left"},
        NavCase{"Middle", MoveDirection::Up, "NewGame"},
        NavCase{"Middle", MoveDirection::Down, "Quit"},
        NavCase{"Right", MoveDirection::Right, "FarRight"},
        NavCase{"Right", MoveDirection::Down, "Diagonal"},
        NavCase{"FarRight", MoveDirection::Right, nullptr},
        NavCase{"NewGame", MoveDirection::Up, nullptr},
        NavCase{"Quit", MoveDirection::Down, "Slider"},
        NavCase{"Left", MoveDirection::Up, "NewGame"}),
    [](const auto& info) {
      // Joins start and direction into names such as "MiddleRight". Test names must be unique, so
      // each pair of start and direction can have only one row.
      return std::string(info.param.from) + DirectionName(info.param.direction);
    });

class SelectListener : public Component, public ISelectHandler {
  HADAL_COMPONENT(SelectListener)
 public:
  // Not owned. Both handlers write through it unchecked, so it must be set before the object is
  // first selected.
  std::vector<std::string>* log = nullptr;
  static void Declare(Declaration<SelectListener>&) {}
  void OnSelect() override { log->push_back("select " + object().name()); }
  void OnDeselect() override { log->push_back("deselect " + object().name()); }
};

TEST_F(UiNavigationTest, MoveSelectsAndNotifiesBothSides) {
  std::vector<std::string> log;
  for (const char* n : {"Middle", "Right"})
    t.world().FindActive(std::string("Canvas/") + n)->AddComponent<SelectListener>().log = &log;
  // Something must be selected first, since Move starts from the current selection.
  S("Middle")->Select();
  ui().Move(MoveDirection::Right);
  EXPECT_EQ(ui().selected(), S("Right"));
  EXPECT_TRUE(S("Right")->isSelected());
  // The order counts as well: the old button hears of its deselection before the new one hears
  // that it is selected.
  EXPECT_EQ(log, (std::vector<std::string>{"select Middle", "deselect Middle", "select Right"}));
}

// The slider starts at 4 and moves in whole steps: one move right gives 5, two moves left give 3,
// and the selection stays on it throughout. Up is not used by the slider, so it navigates as usual
// and finds Quit, 150 above and 40 across, before Middle, which is 250 above.
TEST_F(UiNavigationTest, ASelectedSliderTakesLeftAndRightAsSteps) {
  Slider& slider = static_cast<Slider&>(*S("Slider"));
  slider.Select();
  ui().Move(MoveDirection::Right);
  EXPECT_EQ(ui().selected(), &slider);
  EXPECT_FLOAT_EQ(slider.value(), 5);
  ui().Move(MoveDirection::Left);
  ui().Move(MoveDirection::Left);
  EXPECT_FLOAT_EQ(slider.value(), 3);
  ui().Move(MoveDirection::Up);
  EXPECT_EQ(ui().selected(), S("Quit"));
}

TEST_F(UiNavigationTest, ExplicitLinksWinAndNoneStaysPut) {
  Selectable* middle = S("Middle");
  middle->navigation = "explicit";
  middle->selectOnRight = S("Quit");
  EXPECT_EQ(ui().FindNext(*middle, MoveDirection::Right), S("Quit"));
  // Explicit mode has no fallback to the nearest button: no link to the left is set, so nothing is
  // found although Left is there.
  EXPECT_EQ(ui().FindNext(*middle, MoveDirection::Left), nullptr);
  // The link to Quit is still set but no longer counts. Vertical mode finds nothing to the right
  // and still searches by position for up and down.
  middle->navigation = "vertical";
  EXPECT_EQ(ui().FindNext(*middle, MoveDirection::Right), nullptr);
  EXPECT_EQ(ui().FindNext(*middle, MoveDirection::Up), S("NewGame"));
}

// Only the interactable flags are changed; the panel keeps alpha 0 and blocksRaycasts false, so
// neither of those keeps a button out of navigation. Hidden at 150 is then nearer than Right at
// 300. A button needs both its group's flag and its own, so clearing its own brings Right back.
TEST_F(UiNavigationTest, ShowingAGroupMakesItsButtonsReachable) {
  UIGroup& panel = *t.world().FindActive("Canvas/Panel")->GetComponent<UIGroup>();
  panel.interactable = true;
  EXPECT_EQ(ui().FindNext(*S("Middle"), MoveDirection::Right)->object().name(), "Hidden");
  S("Panel/Hidden")->interactable = false;
  EXPECT_EQ(ui().FindNext(*S("Middle"), MoveDirection::Right)->object().name(), "Right");
}

TEST_F(UiNavigationTest, DeactivatedButtonsLeaveTheSelection) {
  // Selected first, so that the null selection below can only come from the deactivation. The
  // selection is cleared and does not jump to a neighbour.
  S("Right")->Select();
  t.world().FindActive("Canvas/Right")->SetActive(false);
  EXPECT_EQ(ui().selected(), nullptr);
  // Of what is left to the right, the near one below beats the far one straight ahead.
  EXPECT_EQ(ui().FindNext(*S("Middle"), MoveDirection::Right)->object().name(), "Diagonal");
}

TEST_F(UiNavigationTest, SubmitPressesTheSelectedButton) {
  Button& quit = static_cast<Button&>(*S("Quit"));
  int pressed = 0;
  quit.AddListener([&] { ++pressed; });
  quit.Select();
  ui().Submit();
  EXPECT_EQ(pressed, 1);
  // Turned off after it was selected, so this shows that Submit looks at interactable at the time
  // of the press.
  quit.interactable = false;
  ui().Submit();
  EXPECT_EQ(pressed, 1);
}

TEST_F(UiNavigationTest, TheEventSystemHandsOnTheInputModulesMoves) {
  SceneObject& es = t.world().CreateObject("EventSystem");
  auto& system = es.AddComponent<EventSystem>();
  // Must be set before the first Step, because that frame makes the selection.
  system.firstSelected = S("Middle");
  t.Step();  // its first frame selects
  EXPECT_EQ(ui().selected(), S("Middle"));
  system.Apply(UINavigation{MoveDirection::Down, false, false});
  EXPECT_EQ(ui().selected(), S("Quit"));
  int pressed = 0;
  static_cast<Button*>(S("Quit"))->AddListener([&] { ++pressed; });
  // With no direction the selection stays on Quit, so its listener gets the press. The two flags
  // are handled in the same call, giving one press and one cancel.
  system.Apply(UINavigation{MoveDirection::None, true, true});
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(ui().cancelCount(), 1);
}

}  // namespace
}  // namespace hadal

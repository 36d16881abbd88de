// The UI driven by input: the event system hands the UI input module's moves to the selection
// at the module's repeat rate; scene-bound calls that fail are logged and the rest still run;
// QuitOnAction ends the program on its action.
#include <gtest/gtest.h>

#include "engine/core/ObjectDiagnostics.h"
#include "engine/core/WorldControl.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Ui.h"
#include "platform/input/UIInputModule.h"
#include "platform/ui/Button.h"
#include "support/CaseName.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// Five buttons in a row, 100 units apart; the event system starts on the first.
const char* kRow = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "B0", "position": [-200, 0, 0], "components": [{"type": "RectTransform", "sizeDelta": [50, 50]}, {"type": "Button"}]},
    {"name": "B1", "position": [-100, 0, 0], "components": [{"type": "RectTransform", "sizeDelta": [50, 50]}, {"type": "Button"}]},
    {"name": "B2", "position": [0, 0, 0], "components": [{"type": "RectTransform", "sizeDelta": [50, 50]}, {"type": "Button"}]},
    {"name": "B3", "position": [100, 0, 0], "components": [{"type": "RectTransform", "sizeDelta": [50, 50]}, {"type": "Button"}]},
    {"name": "B4", "position": [200, 0, 0], "components": [{"type": "RectTransform", "sizeDelta": [50, 50]}, {"type": "Button"}]}
  ]},
  {"name": "EventSystem", "components": [{"type": "EventSystem", "firstSelected": "Canvas/B0"},
     {"type": "UIInputModule", "inputActionsPerSecond": 10, "repeatDelay": 0.5}]}
]})";

class UiInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.Open("Row", kRow);
    t.input().GetPlayer(0).SetCategoryEnabled(MapCategory::Menu, true);  // as the menu does
  }
  // Gives the empty string when nothing is selected, so a lost selection shows up as a failed
  // comparison and not as a crash.
  std::string Selected() {
    Selectable* s = t.engine().services().ui->selected();
    return s ? s->object().name() : "";
  }
  // The tests count frames, so they depend on this step: the repeat delay of 0.5 s is 10 frames,
  // and ten moves a second is one every 2 frames.
  test::TestEngine t{0.05f};  // 20 frames a second
};

TEST_F(UiInputTest, AHeldMoveRepeatsAtTheModulesRate) {
  // The first frame lets the event system select its firstSelected, B0, before any input arrives.
  t.Step();
  EXPECT_EQ(Selected(), "B0");
  // The axis keeps this value through the following steps until it is set again, which is what
  // makes it a held move.
  t.input().ScriptSetAxis("UIHorizontal", 1);
  t.Step();  // the press moves at once
  EXPECT_EQ(Selected(), "B1");
  t.Step(9);  // 0.45 s: still inside the repeat delay
  EXPECT_EQ(Selected(), "B1");
  t.Step(1);  // 0.5 s: the first repeat
  EXPECT_EQ(Selected(), "B2");
  t.Step(2);  // then ten a second: one every 0.1 s
  EXPECT_EQ(Selected(), "B3");
  // Ten frames at rest last as long as the whole repeat delay, so a repeat that outlived the
  // release would show as B4.
  t.input().ScriptSetAxis("UIHorizontal", 0);
  t.Step(10);
  EXPECT_EQ(Selected(), "B3");
  // After a rest, a push the other way is a new press: it moves within one frame and does not wait
  // for the repeat delay.
  t.input().ScriptSetAxis("UIHorizontal", -1);
  t.Step();
  EXPECT_EQ(Selected(), "B2");
}

TEST_F(UiInputTest, SubmitPressesTheSelection) {
  // B0 has to be selected before the button goes down, or the submit would have nothing to press.
  t.Step();
  Button& b0 = *t.world().FindActive("Canvas/B0")->GetComponent<Button>();
  t.input().ScriptSetButton("UISubmit", true);
  t.Step();
  // The button is down for one frame and up for the next; the count of 1 shows that the release
  // does not press again.
  t.input().ScriptSetButton("UISubmit", false);
  t.Step();
  EXPECT_EQ(ObjectDiagnostics::ClickCount(b0), 1);
}

// A call target whose operation throws.
class Fragile : public Component {
  HADAL_COMPONENT(Fragile)
 public:
  // Shows whether the call listed after the throwing one was still reached.
  int calls = 0;
  // The text of the exception must reach the log, where the test below looks for it after the name
  // of the call.
  void Break() { throw std::runtime_error("the fuse blew"); }
  void Count() { ++calls; }
  static void Declare(Declaration<Fragile>& d) {
    d.operation("Break", &Fragile::Break).operation("Count", &Fragile::Count);
  }
};
HADAL_REGISTER_COMPONENT(Fragile);

TEST(UiCallTest, AFailingCallIsLoggedAndTheRestStillRun) {
  test::TestEngine t;
  // Break is listed before Count on purpose: Count can only run if the exception from Break does
  // not end the list.
  t.Open("C", R"({"objects": [
    {"name": "Fuse", "components": [{"type": "Fragile"}]},
    {"name": "Go", "components": [{"type": "Button", "onClick": [
       {"target": "Fuse", "call": "Fragile.Break"}, {"target": "Fuse", "call": "Fragile.Count"}]}]}
  ]})");
  // Takes whatever opening the scene logged, so the single message expected below can only come
  // from the press.
  t.Logged();
  t.world().FindActive("Go")->GetComponent<Button>()->Press();
  EXPECT_EQ(t.world().FindActive("Fuse")->GetComponent<Fragile>()->calls, 1);
  const auto logged = t.Logged();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("Fragile.Break failed: the fuse blew"), std::string::npos) << logged[0];
}

TEST(UiCallTest, ACallReadsBackAsItWasWritten) {
  test::TestEngine t;
  t.Open("C", R"({"objects": [
    {"name": "Fuse", "components": [{"type": "Fragile"}]},
    {"name": "Go", "components": [{"type": "Button", "onClick": [
       {"target": "Fuse", "call": "Fragile.Count"}]}]}]})");
  Button& go = *t.world().FindActive("Go")->GetComponent<Button>();
  // The cursor pairs the field's type with its address inside the button, which lets the field be
  // read back by name as a value.
  const Cursor c = go.type().step(&go, "onClick");
  // The call was written without arguments, so none appear in the text; the order of the keys
  // matters, because the comparison is on the whole string.
  EXPECT_EQ(ToJson(c.type->get(c.ptr)), R"([{"target":"Fuse","call":"Fragile.Count"}])");
}

// The call is a JSON object pasted into the scene as it stands, and the message is a part of the
// logged text that must be found.
struct BadCall {
  const char* call;
  const char* message;
};

class BadCallTest : public ::testing::TestWithParam<BadCall> {};

TEST_P(BadCallTest, IsALoadError) {
  test::TestEngine t;
  // The pasted call is the only entry of the onClick list, and the rest of the scene is valid, so
  // a load error can only come from the call.
  t.world().scenes().AddSceneText(
      "C", std::string(R"({"objects": [{"name": "Fuse", "components": [{"type": "Fragile"}]},
      {"name": "Go", "components": [{"type": "Button", "onClick": [)") +
               GetParam().call + "]}]}]}");
  WorldControl(t.world()).LoadSceneNow("C");
  // A scene that fails to load must not become the active one.
  EXPECT_NE(t.world().activeSceneName(), "C");
  const auto logged = t.Logged();
  ASSERT_FALSE(logged.empty());
  EXPECT_NE(logged.back().find(GetParam().message), std::string::npos) << logged.back();
}

// Each case breaks one rule: no dot in the name, an object's name (Fuse) where a component type
// belongs, one argument for an operation that takes none, a target that does not exist, and a key
// that calls do not have. The messages also name the cases, so they have to differ from each
// other.
INSTANTIATE_TEST_SUITE_P(
    Calls, BadCallTest,
    ::testing::Values(
        BadCall{R"({"target": "Fuse", "call": "Count"})", "a call is \"Component.Operation\""},
        BadCall{R"({"target": "Fuse", "call": "Fuse.Count"})", "unknown component \"Fuse\""},
        BadCall{R"({"target": "Fuse", "call": "Fragile.Count", "args": [1]})",
                "takes 0 argument(s), the call gives 1"},
        BadCall{R"({"target": "Nowhere", "call": "Fragile.Count"})", "no object \"Nowhere\""},
        BadCall{R"({"target": "Fuse", "call": "Fragile.Count", "when": 1})",
                "a call has no \"when\""}),
    test::NamedBy<&BadCall::message>());

TEST(QuitOnActionTest, ItsActionEndsTheProgram) {
  test::TestEngine t;
  // The component is given no fields, so the test relies on its default action, which the Esc
  // button sets off.
  t.Open("Q", R"({"objects": [{"name": "Quit", "components": [{"type": "QuitOnAction"}]}]})");
  // A frame without the button comes first, to show that the component does not quit merely by
  // running.
  t.Step();
  EXPECT_FALSE(t.engine().backends().app->quitRequested());
  t.input().ScriptSetButton("Esc", true);
  t.Step();
  EXPECT_TRUE(t.engine().backends().app->quitRequested());
}

}  // namespace
}  // namespace hadal

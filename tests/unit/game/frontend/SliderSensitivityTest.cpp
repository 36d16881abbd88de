// The stepped sensitivity slider: whole steps for a controller or keyboard, free drags, the
// repeat rate while it has focus, and nothing while the settings page is shut.
#include <gtest/gtest.h>

#include "engine/core/ObjectDiagnostics.h"
#include "game/frontend/SliderSensitivity.h"
#include "platform/Ui.h"
#include "support/MenuTestSupport.h"

namespace hadal {
namespace {

class Stepped : public ::testing::Test {
 protected:
  void SetUp() override {
    AndroidMounter::cachedSettings = "0,3,65,144";
    f.Open();
    f.t.Step();
  }
  Slider& slider() { return f.SliderAt("Page/Sens"); }
  SliderSensitivity& stepper() { return f.Comp<SliderSensitivity>("Page/Sens"); }
  UIInputModule& module() { return f.Comp<UIInputModule>("Input"); }
  // One press of right (or left) through the UI's navigation, as the event system hands it on.
  void Press(float axis) {
    f.t.input().ScriptSetAxis("UIHorizontal", axis);
    f.t.engine().services().ui->Move(axis > 0 ? MoveDirection::Right : MoveDirection::Left);
    f.t.input().ScriptSetAxis("UIHorizontal", 0);
  }
  void Poll() { f.t.Step(); }
  test::MenuFixture f;
};

TEST_F(Stepped, OneRightPressFromThreeGivesFour) {
  f.menu().PressSettings();
  EXPECT_FLOAT_EQ(slider().value(), 3);
  f.t.input().ScriptSetAxis("UIHorizontal", 1);
  Poll();
  f.t.engine().services().ui->Move(MoveDirection::Right);  // the slider's own step: +0.99
  EXPECT_FLOAT_EQ(slider().value(), 4);
  f.t.engine().services().ui->Move(MoveDirection::Left);
  EXPECT_FLOAT_EQ(slider().value(), 3);
}

TEST_F(Stepped, ADragIsKeptAndTheNextPressStepsFromIt) {
  f.menu().PressSettings();
  slider().SetValue(2.37f);  // a drag: the axis at rest
  EXPECT_FLOAT_EQ(slider().value(), 2.37f);
  f.t.input().ScriptSetAxis("UIHorizontal", 1);
  Poll();
  f.t.engine().services().ui->Move(MoveDirection::Right);
  EXPECT_FLOAT_EQ(slider().value(), 3.37f);
}

TEST_F(Stepped, TheMenuLoadingTheValueIsLeftAloneAndAShutPageStepsNothing) {
  f.t.input().ScriptSetAxis("UIHorizontal", 1);
  Poll();
  // Before the page opens (and while it fills the slider) nothing is corrected or recorded.
  slider().SetValue(5.5f);
  EXPECT_FLOAT_EQ(slider().value(), 5.5f);
  EXPECT_FALSE(stepper().isValueSetInitialy());
  f.menu().PressSettings();
  EXPECT_FLOAT_EQ(slider().value(), 3);
  EXPECT_FLOAT_EQ(stepper().previousSliderValue(), 3);
  f.menu().CancelSettings();
  slider().SetValue(7.25f);
  EXPECT_FLOAT_EQ(slider().value(), 7.25f);
}

TEST_F(Stepped, FocusSetsTheRepeatRateAndLeavingItRestoresFive) {
  stepper().inputActionsPerSecond = 2;
  f.menu().PressSettings();  // selects the slider
  EXPECT_FLOAT_EQ(module().inputActionsPerSecond, 2);
  f.Comp<Button>("Buttons/New").Select();
  EXPECT_FLOAT_EQ(module().inputActionsPerSecond, 5);
}

TEST_F(Stepped, DisablingAndEnablingAgainLeavesOneListener) {
  const int before = ObjectDiagnostics::ListenerCount(slider());
  const std::size_t subscribers =
      ObjectDiagnostics::SubscriberCount(MenuControllerScript::OnSettingsEnabled);
  stepper().setEnabled(false);
  EXPECT_EQ(ObjectDiagnostics::ListenerCount(slider()), before - 1);
  stepper().setEnabled(true);
  stepper().setEnabled(true);
  EXPECT_EQ(ObjectDiagnostics::ListenerCount(slider()), before);
  EXPECT_EQ(ObjectDiagnostics::SubscriberCount(MenuControllerScript::OnSettingsEnabled),
            subscribers);
}

}  // namespace
}  // namespace hadal

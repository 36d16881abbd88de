// The persistent settings object: defaults, one copy per run, controllers and the volume curve.
#include <gtest/gtest.h>

#include "game/core/PersistScript.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// The scene holds only the manager and no PERSIST object, so a PERSIST found after opening it was
// made at run time.
const char* kGame = R"({"objects": [{"name": "GameManager", "components": [
    {"type": "GameManagerScript", "PersistTemplate": "PersistTemplate"}]}]})";

TEST(GameManagerScript, MakesPersistWithDefaultsOnceAcrossSceneChanges) {
  test::TestEngine t;
  // Both scenes use the same text, so each change brings in another GameManager that could make a
  // second PERSIST.
  t.world().scenes().AddSceneText("Menu", kGame);
  t.Open("MainScene", kGame);
  SceneObject* persist = t.world().FindActive("PERSIST");
  ASSERT_NE(persist, nullptr);
  auto* p = persist->GetComponent<PersistScript>();
  EXPECT_FLOAT_EQ(p->sensitivity, 1.0f);
  EXPECT_FALSE(p->invert);
  EXPECT_EQ(p->fov, 65);
  EXPECT_FALSE(p->DoLoad);
  // A value other than the default marks this copy: if a scene change replaced the object, the
  // last check would read 1.0 again.
  p->sensitivity = 2.5f;
  t.world().LoadScene("Menu");
  t.Step();
  t.world().LoadScene("MainScene");
  t.Step();
  int copies = 0;
  // The comparison adds 1 for each object with the name and 0 otherwise, so a duplicate that
  // FindActive would hide still counts.
  for (const auto& o : t.world().objects()) copies += o->name() == "PERSIST";
  EXPECT_EQ(copies, 1);
  EXPECT_FLOAT_EQ(t.world().FindActive("PERSIST")->GetComponent<PersistScript>()->sensitivity,
                  2.5f);
}

struct ConnectCase {
  const char* scene;
  bool gameplayAfter;
  bool menuAfter;
};

class ControllerConnectTest : public ::testing::TestWithParam<ConnectCase> {};

TEST_P(ControllerConnectTest, AssignsThePadAndSwitchesCategoriesOnlyInTheMenu) {
  test::TestEngine t;
  t.Open(GetParam().scene, kGame);
  IInputPlayer& player = t.engine().services().input->GetPlayer(0);
  // Starts from gameplay on and menu off, so the Menu case must flip both while the MainScene case
  // must leave both as they are.
  player.SetCategoryEnabled(MapCategory::Gameplay, true);
  player.SetCategoryEnabled(MapCategory::Menu, false);
  const ControllerEvent pad{ControllerType::Joystick, 3, "pad"};
  t.input().RaiseConnected(pad);
  EXPECT_TRUE(player.HasController(ControllerType::Joystick, 3));
  EXPECT_EQ(player.IsCategoryEnabled(MapCategory::Gameplay), GetParam().gameplayAfter);
  EXPECT_EQ(player.IsCategoryEnabled(MapCategory::Menu), GetParam().menuAfter);
  t.input().RaiseDisconnected(pad);
  EXPECT_FALSE(player.HasController(ControllerType::Joystick, 3));
  t.input().RaiseConnected(pad);  // plugged back in
  EXPECT_TRUE(player.HasController(ControllerType::Joystick, 3));
}

INSTANTIATE_TEST_SUITE_P(Scenes, ControllerConnectTest,
                         ::testing::Values(ConnectCase{"Menu", false, true},
                                           ConnectCase{"MainScene", true, false}));

TEST(PersistScript, TranslateVolumeIsTwentyNaturalLogsOfTheClampedVolume) {
  test::TestEngine t;
  t.Open("MainScene", kGame);
  auto* p = t.world().FindActive("PERSIST")->GetComponent<PersistScript>();
  EXPECT_FLOAT_EQ(p->TranslateVolume(1), 0);
  // 20 * ln(0.5) = 20 * -0.693147 = -13.8629.
  EXPECT_NEAR(p->TranslateVolume(0.5f), -13.8629f, 1e-3);
  // -138.155 / 20 = -6.90776 = ln(0.001), so a volume of 0 is raised to 0.001 first; the logarithm
  // of 0 itself would be minus infinity.
  EXPECT_NEAR(p->TranslateVolume(0), -138.155f, 1e-2);
  // Negative volumes land on the same 0.001 floor, and 2 is cut to 1, whose logarithm is 0.
  EXPECT_NEAR(p->TranslateVolume(-3), -138.155f, 1e-2);
  EXPECT_FLOAT_EQ(p->TranslateVolume(2), 0);
}

}  // namespace
}  // namespace hadal

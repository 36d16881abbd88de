// The nav repeater beside the steering desk shows the nav panel's fix as the sub moves, and a
// scene that pairs its sources and faces wrongly says so and repeats what it can.
#include <gtest/gtest.h>

#include "engine/core/WorldControl.h"
#include "game/sub/ReadoutRepeater.h"
#include "platform/ui/TextElement.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// Finds readouts on inactive objects too. Both the path and its TextElement must exist, as neither
// pointer is checked.
std::string TextOf(test::TestEngine& t, const std::string& path) {
  return t.world().FindIncludingInactive(path)->GetComponent<TextElement>()->text;
}

TEST(ReadoutRepeater, TheSteeringDeskRepeaterFollowsTheNavPanel) {
  test::TestEngine t{0.02f};
  // Loads the game's own main scene, so the wiring between panel and repeater in that scene is
  // under test along with the component.
  WorldControl(t.world()).LoadSceneNow("MainScene");
  t.Step(3);
  SceneObject& sub = *t.world().FindIncludingInactive("Outside/FakeSub");
  // The height is kept as it was: the readouts show x and z, so the one named Y must read 210.25.
  sub.transform().setPosition({123.4f, sub.transform().position().y, 210.25f});
  t.Step(2);
  for (const char* readout : {"X", "Y", "Heading"}) {
    SCOPED_TRACE(readout);
    const std::string panel = TextOf(t, std::string("Cabin/Console/NavPanel/") + readout);
    EXPECT_EQ(TextOf(t, std::string("Cabin/Console/NavRepeater/Face/") + readout), panel);
  }
  // Fixed values on top of the comparison, as two readouts that both stayed at an old text would
  // match each other.
  EXPECT_EQ(TextOf(t, "Cabin/Console/NavRepeater/Face/X"), "123.40");
  EXPECT_EQ(TextOf(t, "Cabin/Console/NavRepeater/Face/Y"), "210.25");
}

TEST(ReadoutRepeater, UnpairedSourcesAreReportedAndThePairsStillRepeat) {
  test::TestEngine t{0.02f};
  // Pairs go by position in the lists: A belongs to FaceA, while B has no face.
  t.Open("Repeat", R"({"objects": [
    {"name": "A", "components": [{"type": "TextElement", "text": "012.50"}]},
    {"name": "B", "components": [{"type": "TextElement", "text": "099.00"}]},
    {"name": "FaceA", "components": [{"type": "TextElement"}]},
    {"name": "Repeater", "components": [{"type": "ReadoutRepeater",
      "Sources": ["A", "B"], "Targets": ["FaceA"]}]}]})");
  t.Step();
  EXPECT_EQ(TextOf(t, "FaceA"), "012.50");
  const auto logged = t.Logged();
  // Exactly one message is expected from the step. The assertion also stops the test before
  // logged[0] is read from an empty list.
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("Repeater: the readout repeater has 2 sources but 1 faces"),
            std::string::npos)
      << logged[0];
}

}  // namespace
}  // namespace hadal

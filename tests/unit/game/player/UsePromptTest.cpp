// The crosshair dot (dim, bright over a usable object, hidden under a panel) and the use prompt
// (the aimed object's words, only for its first few aims).
#include <gtest/gtest.h>

#include "game/player/InteractScript.h"
#include "game/player/MyMouseLook.h"
#include "game/player/UsePromptScript.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextElement.h"
#include "support/CabinScene.h"

namespace hadal {
namespace {

const char* kPromptObjects = R"(,
  {"name": "Forward", "tag": "InteractiveObject", "position": [-0.8, 0.6, 1.2], "components": [
    {"type": "BoxCollider", "size": [0.2, 0.2, 0.2]}, {"type": "UseLabel", "Prompt": "Hold Use: forward"}]},
  {"name": "Quiet", "tag": "InteractiveObject", "position": [1.5, 0.6, 0], "components": [
    {"type": "BoxCollider", "size": [0.2, 0.2, 0.2]}]},
  {"name": "Mount", "tag": "InteractiveObject", "position": [-1.5, 0.6, 0], "components": [
    {"type": "BoxCollider", "size": [0.2, 0.2, 0.2]},
    {"type": "UseLabel", "Prompt": "Use: take it", "PromptHolding": "Use: hang it back"}]},
  {"name": "Crosshair", "components": [
    {"type": "UsePromptScript", "Interact": "PlayerCamera", "Dot": "Dot", "PromptText": "Prompt",
     "Backing": "Backing", "BackingColor": [0, 0, 0, 0.5],
     "DimColor": [1, 1, 1, 0.3], "BrightColor": [1, 1, 1, 0.9], "ShowTimes": 2, "CountAfter": 0.03,
     "HoldingPrompt": "Use: spray", "PromptBacking": "Strip", "PromptBackingColor": [0, 0, 0, 0.7]}]},
  {"name": "Dot", "components": [{"type": "Image"}]},
  {"name": "Strip", "components": [{"type": "Image"}]},
  {"name": "Backing", "components": [{"type": "Image"}]},
  {"name": "Prompt", "components": [{"type": "TextElement"}]})";

class UsePrompt : public ::testing::Test {
 protected:
  UsePrompt() : cabin(kPromptObjects, R"("FirstPauseSpeed": 100)", 0.02f) {}
  void SetUp() override { cabin.Step(); }
  // Two frames of 0.02 s: long enough to count as a look (0.03 s).
  void AimAt(const char* name, int frames = 2) {
    cabin.Comp<MyMouseLook>("PlayerCamera").AimAt(cabin.Get(name).transform().position());
    cabin.Step(frames);
  }
  float dot() { return cabin.Comp<Image>("Dot").color.a; }
  float backing() { return cabin.Comp<Image>("Backing").color.a; }
  std::string prompt() { return cabin.Comp<TextElement>("Prompt").text; }
  float strip() { return cabin.Comp<Image>("Strip").color.a; }
  test::Cabin cabin;
};

TEST_F(UsePrompt, DotAndPromptFollowTheRayForTheFirstAimsOnly) {
  struct Step {
    const char* aim;
    float dot;
    const char* prompt;
  };
  // ShowTimes 2: the third aim at "Forward" shows no words; "Quiet" has none to show.
  const Step steps[] = {
      {"Note", 0.3f, ""},  // behind the reach: the dot stays dim
      {"Forward", 0.9f, "Hold Use: forward"},
      {"Quiet", 0.9f, ""},
      {"Forward", 0.9f, "Hold Use: forward"},
      {"Note", 0.3f, ""},
      {"Forward", 0.9f, ""},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.aim);
    AimAt(s.aim);
    EXPECT_FLOAT_EQ(dot(), s.dot);
    EXPECT_FLOAT_EQ(backing(), 0.5f);  // the dark edge that keeps the dot seen on a bright picture
    EXPECT_EQ(prompt(), s.prompt);
    EXPECT_FLOAT_EQ(strip(), *s.prompt ? 0.7f : 0.0f) << "the words' dark strip, only under words";
  }
}

TEST_F(UsePrompt, AGlanceAcrossAnObjectDoesNotUseUpItsShowings) {
  for (int i = 0; i < 5; ++i) {
    AimAt("Forward", 1);  // one frame: the words show, but the aim moves on at once
    EXPECT_EQ(prompt(), "Hold Use: forward");
    AimAt("Note", 1);
  }
  AimAt("Forward");
  EXPECT_EQ(prompt(), "Hold Use: forward");
  AimAt("Note");
  AimAt("Forward");
  EXPECT_EQ(prompt(), "Hold Use: forward") << "the second real look";
  AimAt("Note");
  AimAt("Forward");
  EXPECT_EQ(prompt(), "") << "two looks spent the showings";
}

TEST_F(UsePrompt, WithTheExtinguisherInHandEveryAimSaysWhatUseDoesThen) {
  // Seen out first, so only the extinguisher can bring the words back.
  for (int i = 0; i < 3; ++i) {
    AimAt("Forward");
    AimAt("Note");
  }
  ASSERT_EQ(prompt(), "");
  cabin.Comp<InteractScript>("PlayerCamera").HasExtinguisher = true;
  const std::pair<const char*, const char*> aims[] = {
      {"Forward", "Use: spray"}, {"Mount", "Use: hang it back"}, {"Note", ""},
      {"Quiet", "Use: spray"},   {"Forward", "Use: spray"},
  };
  for (const auto& [aim, words] : aims) {
    SCOPED_TRACE(aim);
    AimAt(aim);
    EXPECT_EQ(prompt(), words);
  }
  cabin.Comp<InteractScript>("PlayerCamera").HasExtinguisher = false;
  AimAt("Forward");
  EXPECT_EQ(prompt(), "") << "empty-handed again, the first aims stay spent";
}

TEST_F(UsePrompt, APanelOverTheViewHidesTheDotAndTheWords) {
  AimAt("Forward");
  ASSERT_EQ(prompt(), "Hold Use: forward");
  cabin.Comp<InteractScript>("PlayerCamera").MapState = true;
  cabin.Step();
  EXPECT_FLOAT_EQ(dot(), 0);
  EXPECT_FLOAT_EQ(backing(), 0);
  EXPECT_EQ(prompt(), "");
}

}  // namespace
}  // namespace hadal

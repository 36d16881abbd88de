// The readable note: opened by using it, closed silently, open only at alpha exactly 1.
#include <gtest/gtest.h>

#include "game/player/NoteScript.h"
#include "platform/audio/AudioSource.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// Puts one note into a small scene and checks it from outside. The note's Group and Sound fields
// name the panel and the audio source, which the fixture also looks up so that tests can read them
// directly. SetUp opens the scene, runs one step and keeps plain pointers to components that live
// in the engine's world. Tests act through DoInteraction or ToggleNote, then look at the panel's
// alpha and input flags, the note's state and the count of plays.
class Note : public ::testing::Test {
 protected:
  void SetUp() override {
    t.Open("N", R"({"objects": [
      {"name": "Note", "tag": "InteractiveObject", "components": [
        {"type": "NoteScript", "Group": "Panel", "Sound": "Paper"}]},
      {"name": "Paper", "components": [{"type": "AudioSource"}]},
      {"name": "Panel", "components": [{"type": "UIGroup", "alpha": 0, "interactable": false,
                                        "blocksRaycasts": false}]}]})");
    t.Step();
    note = t.world().FindActive("Note")->GetComponent<NoteScript>();
    panel = t.world().FindActive("Panel")->GetComponent<UIGroup>();
    sound = t.world().FindActive("Paper")->GetComponent<AudioSource>();
  }
  test::TestEngine t;
  NoteScript* note = nullptr;
  UIGroup* panel = nullptr;
  AudioSource* sound = nullptr;
};

TEST_F(Note, UsingItShowsThePanelAndClosingHidesIt) {
  note->DoInteraction();
  EXPECT_TRUE(note->NoteState());
  EXPECT_EQ(panel->alpha, 1.0f);
  EXPECT_TRUE(panel->interactable);
  EXPECT_TRUE(panel->blocksRaycasts);
  EXPECT_EQ(t.Plays(*sound), 1);
  note->ToggleNote(false);
  EXPECT_FALSE(note->NoteState());
  EXPECT_EQ(panel->alpha, 0.0f);
  EXPECT_FALSE(panel->interactable);
  EXPECT_FALSE(panel->blocksRaycasts);
  EXPECT_EQ(t.Plays(*sound), 1);  // closing is silent
}

TEST_F(Note, ClosingAClosedNoteChangesNothing) {
  note->ToggleNote(false);
  EXPECT_EQ(panel->alpha, 0.0f);
  EXPECT_FALSE(note->NoteState());
  EXPECT_EQ(t.Plays(*sound), 0);
}

// The alpha is written straight to the panel, so this passes only while NoteState reads the panel
// itself and keeps no separate flag. The 0.999 case rules out rounding or a threshold below 1.
TEST_F(Note, OnlyFullAlphaCountsAsOpen) {
  for (float alpha : {0.0f, 0.5f, 0.999f}) {
    panel->alpha = alpha;
    EXPECT_FALSE(note->NoteState()) << alpha;
  }
  panel->alpha = 1;
  EXPECT_TRUE(note->NoteState());
}

TEST_F(Note, IsAUsableObjectForTheInteractionRay) {
  ImportantObjectClass* usable = t.world().FindActive("Note")->GetComponent<ImportantObjectClass>();
  ASSERT_EQ(usable, note);
  usable->DoInteraction();  // the virtual call reaches the note
  EXPECT_TRUE(note->NoteState());
}

}  // namespace
}  // namespace hadal

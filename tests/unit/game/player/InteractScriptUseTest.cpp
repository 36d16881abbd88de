// "Use" through the interaction ray: the press and the held frames, the cursor, what hides a
// usable object, and the extinguisher: taking it, arming, spraying a fire, hanging it back.
#include <gtest/gtest.h>

#include "game/events/FireScript.h"
#include "game/player/ExtinguisherManagerScript.h"
#include "game/player/InteractScript.h"
#include "game/player/MyMouseLook.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleEmitter.h"
#include "support/CabinScene.h"

namespace hadal {

// A usable object that counts what reaches it.
class TestCountingButton : public ImportantObjectClass {
  HADAL_COMPONENT(TestCountingButton)
 public:
  int pressed = 0;
  int held = 0;
  void DoInteraction() override { ++pressed; }
  void DoConstantInteraction() override { ++held; }
  static void Declare(Declaration<TestCountingButton>& d) { d.base<ImportantObjectClass>(); }
};
HADAL_REGISTER_COMPONENT(TestCountingButton);

namespace {

// A button ahead, the extinguisher's mount to the right, a fire behind; the ray reaches 2
// units. The hand model and the wall model start as a fresh scene has them.
const char* kUsables = R"(,
  {"name": "Button", "tag": "InteractiveObject", "position": [0, 0.6, 1.5], "components": [
    {"type": "BoxCollider", "size": [0.2, 0.2, 0.2]}, {"type": "TestCountingButton"}]},
  {"name": "Mount", "tag": "InteractiveObject", "position": [1.5, 0.6, 0], "components": [
    {"type": "BoxCollider", "size": [0.2, 0.2, 0.2]},
    {"type": "ExtinguisherManagerScript", "Extinguisher": "WallExtinguisher",
     "ExtinguisherState": true, "GrabSound": "GrabSound"}]},
  {"name": "WallExtinguisher"},
  {"name": "HandExtinguisher", "active": false},
  {"name": "GrabSound", "components": [{"type": "AudioSource"}]},
  {"name": "SpraySound", "components": [{"type": "AudioSource", "loop": true}]},
  {"name": "Spray", "components": [{"type": "ParticleEmitter"}]},
  {"name": "Fire", "layer": 5, "position": [0, 0.6, -4], "components": [
    {"type": "BoxCollider", "size": [1, 1, 1]},
    {"type": "FireScript", "MyIntensity": 1, "Manager": "FireManager"}]},
  {"name": "FireManager", "components": [
    {"type": "FireManagerScript", "Fires": ["Fire"], "ExtinguishSpeed": 0.01}]},
  {"name": "Blank", "tag": "InteractiveObject", "position": [-1.5, 0.6, 0], "components": [
    {"type": "BoxCollider", "size": [0.2, 0.2, 0.2]}]})";

class InteractUse : public ::testing::Test {
 protected:
  InteractUse() : cabin(kUsables, R"("FirstPauseSpeed": 100)", 0.02f) {}
  void SetUp() override {
    auto& i = inter();
    i.Extinguisher = &cabin.Get("HandExtinguisher");
    i.ExtinguisherParts = &cabin.Comp<ParticleEmitter>("Spray");
    i.ExtinguisherSound = &cabin.Comp<AudioSource>("SpraySound");
    i.ExtinguishLayers = LayerMask::Of({5});
    cabin.Step();  // past the one-frame opening pause
  }
  InteractScript& inter() { return cabin.Comp<InteractScript>("PlayerCamera"); }
  TestCountingButton& button() { return cabin.Comp<TestCountingButton>("Button"); }
  ExtinguisherManagerScript& mount() { return cabin.Comp<ExtinguisherManagerScript>("Mount"); }
  void AimAt(const char* name) {
    cabin.Comp<MyMouseLook>("PlayerCamera").AimAt(cabin.Get(name).transform().position());
  }
  int Plays(const char* name) { return cabin.t.Plays(cabin.Comp<AudioSource>(name)); }

  test::Cabin cabin;
};

TEST_F(InteractUse, PressThenHeldFramesWhileTheRayStillHits) {
  AimAt("Button");
  cabin.Down("Use");
  cabin.Step();
  EXPECT_EQ(button().pressed, 1);
  EXPECT_EQ(button().held, 0);
  cabin.Step(4);
  EXPECT_EQ(button().pressed, 1);
  EXPECT_EQ(button().held, 4);
  AimAt("Mount");  // turning away stops the calls without a release
  cabin.Step(3);
  EXPECT_EQ(button().held, 4);
  AimAt("Button");  // and looking back while still held goes on, with no new press
  cabin.Step();
  EXPECT_EQ(button().pressed, 1);
  EXPECT_EQ(button().held, 5);
  cabin.Up("Use");
  cabin.Step(2);
  EXPECT_EQ(button().held, 5);
}

TEST_F(InteractUse, TheCursorShowsWhileAUsableObjectIsInReach) {
  AimAt("Button");
  cabin.Step();
  EXPECT_EQ(cabin.Alpha("Cursor"), 1);
  AimAt("Fire");  // not tagged, and beyond reach
  cabin.Step();
  EXPECT_EQ(cabin.Alpha("Cursor"), 0);
}

TEST_F(InteractUse, NothingAnswersBeyondTheRaysReach) {
  inter().InteractDistance = 1.0f;  // the button is 1.5 away
  AimAt("Button");
  cabin.Tap("Use");
  EXPECT_EQ(button().pressed, 0);
}

TEST_F(InteractUse, AnUntaggedColliderInFrontHidesTheButton) {
  SceneObject& screen = cabin.world().CreateObject("Glass");
  screen.transform().setPosition({0, 0.6f, 1.0f});
  screen.AddComponent<BoxCollider>().size = {1, 1, 0.05f};
  AimAt("Button");
  cabin.Step();
  EXPECT_EQ(cabin.Alpha("Cursor"), 0);
  cabin.Tap("Use");
  EXPECT_EQ(button().pressed, 0);
}

TEST_F(InteractUse, ATaggedObjectWithoutAUsableComponentIsSkipped) {
  AimAt("Blank");
  cabin.Tap("Use");
  cabin.Down("Use");
  cabin.Step(3);
  cabin.Up("Use");
  cabin.Step();
  EXPECT_EQ(button().pressed, 0);
  EXPECT_TRUE(cabin.t.Logged().empty());
}

TEST_F(InteractUse, NothingIsUsedWhileMapBriefingOrTerminalIsOpen) {
  AimAt("Button");
  for (const char* panel : {"Map", "Briefing"}) {
    SCOPED_TRACE(panel);
    cabin.Tap(panel);
    cabin.Tap("Use");
    EXPECT_EQ(button().pressed, 0);
    cabin.Tap(panel);
  }
  cabin.Comp<TerminalScript>("TerminalCanvas").CanType = true;
  cabin.Tap("Use");
  EXPECT_EQ(button().pressed, 0);
}

// The four states in the hand: empty, holding but not armed, armed, spraying.
TEST_F(InteractUse, TheExtinguisherFromTheWallToTheFireAndBack) {
  auto& i = inter();
  AimAt("Mount");
  cabin.Down("Use");
  cabin.Step();  // the press takes it from the wall
  EXPECT_TRUE(i.HasExtinguisher);
  EXPECT_FALSE(mount().ExtinguisherState);
  EXPECT_FALSE(i.ExtinguisherRaisedButton);  // holding, not armed
  EXPECT_EQ(Plays("GrabSound"), 1);
  cabin.Step();  // the models follow on the physics step
  EXPECT_TRUE(cabin.Get("HandExtinguisher").activeSelf());
  EXPECT_FALSE(cabin.Get("WallExtinguisher").activeSelf());
  EXPECT_FALSE(i.DoExtinguish);  // the press that took it never sprays

  cabin.Up("Use");
  cabin.Step();
  EXPECT_TRUE(i.ExtinguisherRaisedButton);  // armed
  EXPECT_FALSE(i.DoExtinguish);

  AimAt("Fire");
  cabin.Down("Use");
  cabin.Step();
  EXPECT_TRUE(i.DoExtinguish);  // spraying
  EXPECT_TRUE(cabin.Comp<ParticleEmitter>("Spray").isPlaying());
  EXPECT_EQ(Plays("SpraySound"), 1);
  const float before = cabin.Comp<FireScript>("Fire").MyIntensity;
  cabin.Step(10);  // one physics step a frame at 0.02 s
  EXPECT_NEAR(cabin.Comp<FireScript>("Fire").MyIntensity, before - 10 * 0.01f, 1e-4);

  cabin.Up("Use");
  cabin.Step();
  EXPECT_FALSE(i.DoExtinguish);  // back to armed
  EXPECT_TRUE(i.ExtinguisherRaisedButton);
  EXPECT_FALSE(cabin.Comp<ParticleEmitter>("Spray").isPlaying());
  EXPECT_FALSE(cabin.Comp<AudioSource>("SpraySound").isPlaying());

  AimAt("Mount");
  cabin.Tap("Use");  // aimed at the mount: hangs it back instead of spraying
  EXPECT_FALSE(i.HasExtinguisher);
  EXPECT_TRUE(mount().ExtinguisherState);
  EXPECT_FALSE(i.DoExtinguish);
  EXPECT_EQ(Plays("GrabSound"), 2);
  cabin.Step();
  EXPECT_FALSE(cabin.Get("HandExtinguisher").activeSelf());
  EXPECT_TRUE(cabin.Get("WallExtinguisher").activeSelf());
  EXPECT_FALSE(i.ExtinguisherRaisedButton);  // empty-handed frames clear it
}

TEST_F(InteractUse, WithTheExtinguisherArmedUseAtAButtonSpraysInstead) {
  inter().HasExtinguisher = true;
  inter().ExtinguisherRaisedButton = true;
  AimAt("Button");
  cabin.Down("Use");
  cabin.Step(3);
  EXPECT_TRUE(inter().DoExtinguish);
  EXPECT_EQ(button().pressed, 0);
  EXPECT_EQ(button().held, 0);
}

TEST_F(InteractUse, AReleaseWhileAPanelIsOpenIsNotSeen) {
  inter().HasExtinguisher = true;
  inter().ExtinguisherRaisedButton = true;
  AimAt("Fire");
  cabin.Down("Use");
  cabin.Step();
  ASSERT_TRUE(inter().DoExtinguish);
  cabin.Tap("Map");
  cabin.Up("Use");
  cabin.Step();
  EXPECT_TRUE(inter().DoExtinguish);  // the map hid the release; the spray goes on
  cabin.Tap("Map");
  EXPECT_TRUE(inter().DoExtinguish);
}

}  // namespace
}  // namespace hadal

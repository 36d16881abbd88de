// The capsule character mover: sliding along walls, ground contact, steps, slopes, ceilings,
// getting out of what it starts in, and what it walks through.
#include <gtest/gtest.h>

#include "engine/physics/BulletPhysics.h"
#include "platform/physics/CharacterMover.h"
#include "support/PhysicsTestKit.h"

namespace hadal {
namespace {

using test::PhysicsWorld;
using test::ReportRecorder;

// A 2-unit capsule (radius 0.5, skin 0.05) standing on a floor whose top is y = 0, so that
// the capsule's centre rests at y = 1.05; `extra` adds objects.
std::string Room(const std::string& extra = "", float y = 1.05f) {
  // The scene is glued together from pieces. The comma goes in only when there is something in
  // `extra`, as a trailing comma would make the JSON invalid. The default y is half the height, 1,
  // plus the skin, 0.05.
  return R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
    {"name": "Player", "tag": "Player", "position": [0, )" +
         std::to_string(y) + R"(, 0],
     "components": [{"type": "CharacterMover", "skinWidth": 0.05}]})" +
         (extra.empty() ? "" : ",\n" + extra) + "]}";
}

// Opens no scene by itself: a test must call Open before mover() or position(), because the player
// exists only in the scene.
class Mover : public ::testing::Test {
 protected:
  // The default argument lets TEST_F build the fixture without arguments, while a derived fixture
  // can hand in its own backends, which the world needs when it is constructed.
  explicit Mover(const EngineBackends& backends = {}) : w(backends) {}
  void Open(const std::string& scene) { w.Open(scene); }
  CharacterMover& mover() { return w.Get<CharacterMover>("Player"); }
  Vec3 position() { return w.Object("Player").transform().position(); }
  // Walks in `steps` equal moves of `step` each, as a frame-by-frame walk does.
  MoveFlags Walk(Vec3 step, int steps) {
    MoveFlags last;
    for (int i = 0; i < steps; ++i) last = mover().Move(step);
    // The flags of the last move only; contacts made earlier in the walk are not gathered up.
    return last;
  }
  PhysicsWorld w;
};

TEST_F(Mover, SlidesAlongAWallItWalksIntoAtAnAngle) {
  Open(Room(R"({"name": "Wall", "position": [2, 2, 0],
                "components": [{"type": "BoxCollider", "size": [1, 4, 40]}]})"));
  // Offers 2 units along x and 2 along z. The wall stops x at 0.95, in about the tenth move, while
  // z must still get its full 2. The small downward part keeps the capsule pressed to the floor,
  // so `below` is set as well as `sides`.
  const MoveFlags last = Walk({0.1f, -0.02f, 0.1f}, 20);
  const Vec3 p = position();
  EXPECT_NEAR(p.x, 1.5f - 0.5f - 0.05f, 0.02f);  // wall face, radius, skin
  EXPECT_NEAR(p.z, 2.0f, 0.05f);                 // the whole way along the wall
  EXPECT_NEAR(p.y, 1.05f, 0.02f);
  EXPECT_TRUE(last.sides);
  EXPECT_TRUE(last.below);
  EXPECT_TRUE(mover().isGrounded());
}

TEST_F(Mover, ReportsGroundWhenMovedDownOntoItAndNotForNoMove) {
  Open(Room());
  EXPECT_TRUE(mover().Move({0, -0.02f, 0}).below);
  EXPECT_TRUE(mover().isGrounded());
  EXPECT_NEAR(position().y, 1.05f, 0.01f);
  // isGrounded() tells about the latest move, not about where the capsule stands: after an empty
  // move it is false although the height has not changed.
  mover().Move({0, 0, 0});
  EXPECT_FALSE(mover().isGrounded());
  mover().Move({0.05f, 0, 0});  // walking on the flat keeps it on the ground
  EXPECT_TRUE(mover().isGrounded());
  EXPECT_NEAR(position().y, 1.05f, 0.01f);
}

TEST_F(Mover, InTheAirItFallsTheWholeOffsetAndLandsOnTheFloor) {
  Open(Room("", 3));
  // From y = 3 the capsule's underside is at 2, so half a unit down meets nothing and the whole
  // offset must be taken.
  EXPECT_FALSE(mover().Move({0, -0.5f, 0}).below);
  EXPECT_NEAR(position().y, 2.5f, 1e-4f);
  // Offers 3 units down where only 1.45 are left, from 2.5 to 1.05, so the floor has to take up
  // the rest.
  Walk({0, -0.3f, 0}, 10);
  EXPECT_TRUE(mover().isGrounded());
  EXPECT_NEAR(position().y, 1.05f, 0.02f);
}

struct StepCase {
  float height;
  bool climbs;
};

// Mover is already a GoogleTest Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class MoverStep : public Mover, public ::testing::WithParamInterface<StepCase> {};

TEST_P(MoverStep, ClimbsStepsUpToItsStepOffset) {
  const float h = GetParam().height;
  // Centred at h / 2 with height h, the step stands on the floor with its top at h. It reaches
  // from x = 2 to x = 4, so an unhindered walk of 3 units ends above its middle.
  Open(Room(R"({"name": "Step", "position": [3, )" + std::to_string(h / 2) +
            R"(, 0], "components": [{"type": "BoxCollider", "size": [2, )" + std::to_string(h) +
            ", 40]}]}"));
  Walk({0.05f, -0.02f, 0}, 60);  // three units towards the step
  const Vec3 p = position();
  if (GetParam().climbs) {
    // Past 2.5 the whole width of the capsule, radius 0.5, is beyond the step's face at 2, so it
    // stands on the step and not on its edge.
    EXPECT_GT(p.x, 2.5f);
    EXPECT_NEAR(p.y, 1.05f + h, 0.03f);
  } else {
    // Up against the step's face (x = 2): a skin width off, or at worst touching it.
    EXPECT_GT(p.x, 2.0f - 0.5f - 0.06f);
    EXPECT_LE(p.x, 2.0f - 0.5f + 1e-3f);
    EXPECT_NEAR(p.y, 1.05f, 0.03f);
  }
}

// The heights close in on the mover's step offset, which the scene leaves at its default: 0.28 is
// climbed and 0.35 is not.
INSTANTIATE_TEST_SUITE_P(Heights, MoverStep,
                         ::testing::Values(StepCase{0.1f, true}, StepCase{0.25f, true},
                                           StepCase{0.28f, true}, StepCase{0.35f, false},
                                           StepCase{0.5f, false}, StepCase{1.0f, false}));

struct SlopeCase {
  float degrees;
  bool climbs;
};

class MoverSlope : public Mover, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(MoverSlope, WalksUpGentleSlopesAndNotSteepOnes) {
  // A long slab tilted about z, rising along +x; its top surface meets the floor at x = 3.
  const float a = GetParam().degrees * 3.14159265f / 180;
  // Places the slab's centre so that its upper left corner, (-5, 0.5) from the centre before
  // turning, lands at (3, 0). At 30 degrees the centre is at about (7.58, 2.07).
  const float cx = 3 + 5 * std::cos(a) + 0.5f * std::sin(a);
  const float cy = 5 * std::sin(a) - 0.5f * std::cos(a);
  Open(Room(R"({"name": "Ramp", "position": [)" + std::to_string(cx) + ", " + std::to_string(cy) +
            R"(, 0], "rotation": [0, 0, )" + std::to_string(GetParam().degrees) +
            R"(], "components": [{"type": "BoxCollider", "size": [10, 1, 40]}]})"));
  Walk({0.05f, -0.05f, 0}, 100);  // five units
  const Vec3 p = position();
  if (GetParam().climbs) {
    EXPECT_GT(p.x, 4.5f);
    // The ramp's surface is at (x - 3) * tan(a). Measuring from 3.5 gives half a unit's rise as
    // slack: at 30 degrees and x = 5 the centre must be above about 1.92.
    EXPECT_GT(p.y, 1.05f + (p.x - 3.5f) * std::tan(a));
  } else {
    // The capsule's round bottom touches the ramp before its centre reaches the foot at x = 3, so
    // a mover that is held back stays short of it.
    EXPECT_LT(p.x, 3.0f);
    EXPECT_LT(p.y, 1.4f);
  }
}

// The limit lies between 40 and 50 degrees, again from the mover's defaults.
INSTANTIATE_TEST_SUITE_P(Angles, MoverSlope,
                         ::testing::Values(SlopeCase{10, true}, SlopeCase{30, true},
                                           SlopeCase{40, true}, SlopeCase{50, false},
                                           SlopeCase{60, false}, SlopeCase{80, false}));

TEST_F(Mover, StepsDownOffALedgeWhenGravityPullsIt) {
  Open(Room(R"({"name": "Ledge", "position": [0, 0.25, 0],
                "components": [{"type": "BoxCollider", "size": [2, 0.5, 40]}]})",
            1.55f));
  // The ledge ends at x = 1 and its top is at 0.5, hence the start at 1.55. The walk goes 3 units
  // and offers 0.1 down in each move, far more in all than the half unit drop.
  Walk({0.05f, -0.1f, 0}, 60);
  EXPECT_GT(position().x, 2.5f);
  EXPECT_NEAR(position().y, 1.05f, 0.02f);
  EXPECT_TRUE(mover().isGrounded());
}

TEST_F(Mover, StopsUnderACeilingAndSaysSo) {
  Open(Room(R"({"name": "Ceiling", "position": [0, 3, 0],
                "components": [{"type": "BoxCollider", "size": [10, 1, 10]}]})"));
  // The capsule's top starts at 2.05 and the ceiling's underside is at 2.5, so a full unit upwards
  // cannot fit.
  EXPECT_TRUE(mover().Move({0, 1, 0}).above);
  EXPECT_NEAR(position().y, 2.5f - 1 - 0.05f, 0.02f);
}

TEST_F(Mover, IsPushedOutOfTheFloorItStartsIn) {
  Open(Room("", 0.7f));
  // At y = 0.7 the underside is 0.3 deep in the floor. The move itself points down, so any rise
  // comes from the mover freeing itself.
  mover().Move({0, -0.01f, 0});
  EXPECT_GT(position().y, 0.99f);
  EXPECT_LT(position().y, 1.1f);
}

TEST_F(Mover, WalksThroughTriggerVolumesWhichNoticeIt) {
  Open(Room(R"({"name": "Fire", "position": [1.5, 1, 0],
                "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 2, 2]},
                               {"type": "ReportRecorder"}]})"));
  Walk({0.1f, -0.01f, 0}, 15);
  EXPECT_NEAR(position().x, 1.5f, 1e-3f);
  // The walk ends at the middle of the volume; the report comes with a physics step, so one has to
  // run before looking.
  w.Step();
  EXPECT_EQ(w.Get<ReportRecorder>("Fire").Count("entered Player"), 1);
}

// Its own layer (0) passes through layer 6.
PhysicsSettings LayerSixApart() {
  PhysicsSettings settings;
  settings.SetLayersCollide(0, 6, false);
  return settings;
}

class MoverBesideLayerSix : public Mover {
 protected:
  MoverBesideLayerSix() : Mover(test::PhysicsWith(LayerSixApart())) {}
};

TEST_F(MoverBesideLayerSix, WalksThroughLayersItsOwnLayerIgnores) {
  Open(Room(R"({"name": "Ghost", "layer": 6, "position": [2, 1, 0],
                "components": [{"type": "BoxCollider", "size": [1, 2, 2]}]})"));
  // Goes the full 3 units through a box that spans 1.5 to 2.5. If it were solid, the capsule would
  // stop at about 0.95.
  Walk({0.1f, -0.01f, 0}, 30);
  EXPECT_NEAR(position().x, 3.0f, 1e-3f);
}

TEST_F(Mover, SwitchedOffItDoesNotMove) {
  Open(Room());
  mover().setEnabled(false);
  mover().Move({1, 0, 0});
  EXPECT_FLOAT_EQ(position().x, 0);
  EXPECT_FALSE(mover().isGrounded());
}

TEST_F(Mover, IsHitByRaysFromOutsideButNotFromItsOwnInside) {
  Open(Room());
  auto hit = w.physics().Raycast({-5, 1, 0}, {1, 0, 0}, 10, LayerMask::Everything());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &w.Object("Player"));
  // From -5 to the capsule's surface at -0.5. The skin does not count, or the distance would be
  // 4.45.
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  hit = w.physics().Raycast({0, 1.5f, 0}, {1, 0, 0}, 10, LayerMask::Everything());
  EXPECT_FALSE(hit);
}

TEST(MoverWithoutPhysics, MovesByTheWholeOffset) {
  PhysicsWorld w(test::NoPhysics());
  w.Open(Room());
  auto& m = w.Get<CharacterMover>("Player");
  m.Move({1, -2, 3});
  const Vec3 p = w.Object("Player").transform().position();
  // Ends at y = -0.95, below the floor's top: without physics nothing stops the move, and no
  // ground is reported either.
  EXPECT_NEAR(Distance(p, {1, 1.05f - 2, 3}), 0, 1e-5f);
  EXPECT_FALSE(m.isGrounded());
}

}  // namespace
}  // namespace hadal

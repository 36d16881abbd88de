// Transforms: Euler angles (composed about z, then x, then y, reported in [0, 360)), rotation
// in the object's own frame, positions through rotated and scaled parents, reparenting.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/SceneObject.h"
#include "platform/World.h"
#include "support/TestEngine.h"

namespace hadal {

// Readable failures for the math types.
inline void PrintTo(Vec3 v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(Quat q, std::ostream* os) {
  *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

namespace {

// Applied to the distance between two points, so it bounds the combined error of the three
// components and not each one on its own.
constexpr float kTol = 1e-3f;

::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tol = kTol) {
  // A NaN distance fails this comparison, so a broken value is reported as a failure instead of
  // slipping through.
  if (Distance(actual, expected) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected ("
         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Angles compare on the circle: 359.9999 and 0 are the same reading.
::testing::AssertionResult NearAngles(Vec3 actual, Vec3 expected, float tol = 1e-3f) {
  // Both readings are brought onto one turn first, then the shorter arc is taken: 350 against 10
  // gives d = 340, and 360 - 340 = 20 is the difference. Because of this wrap the helper would
  // accept -10 where 350 is expected, which is why the range is asserted separately.
  auto diff = [](float a, float b) {
    const float d = std::fabs(Repeat360(a) - Repeat360(b));
    return std::min(d, 360.0f - d);
  };
  // Axis by axis, so two Euler triples that describe one rotation, such as (100, 0, 0) and (80,
  // 180, 180), do not match here. SameRotation is the check for that.
  if (diff(actual.x, expected.x) <= tol && diff(actual.y, expected.y) <= tol &&
      diff(actual.z, expected.z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected ("
         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

::testing::AssertionResult SameRotation(Quat a, Quat b, float tolDegrees = 0.01f) {
  // One angle for the whole difference, in degrees. It is independent of how either rotation is
  // written, since QuatAngle gives 0 for q and -q.
  const float angle = QuatAngle(a, b);
  if (angle <= tolDegrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

// The range is half open: 0 passes and 360 does not. The signbit test is needed because -0.0f >=
// 0.0f is true, so negative zero would otherwise pass and print as -0.
bool InReportedRange(Vec3 e) {
  auto ok = [](float a) { return a >= 0.0f && a < 360.0f && !std::signbit(a); };
  return ok(e.x) && ok(e.y) && ok(e.z);
}

// ---- Euler angles
// ---------------------------------------------------------------------------------

struct EulerCase {
  const char* what;
  Vec3 set;       // written with setLocalEulerAngles
  Vec3 reported;  // what localEulerAngles reads back
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the same namespace
// as EulerCase. Without it the parameter would be printed as raw bytes.
void PrintTo(const EulerCase& c, std::ostream* os) {
  *os << c.what;
}

class EulerRoundTripTest : public ::testing::TestWithParam<EulerCase> {};

// Goes through a real object, so the setter and getter are covered along with the conversion. The
// object has no parent, and only local values are involved.
TEST_P(EulerRoundTripTest, ReadsBackInTheReportedRange) {
  const EulerCase& c = GetParam();
  test::TestEngine t;
  SceneObject& o = t.world().CreateObject("O");
  o.transform().setLocalEulerAngles(c.set);
  const Vec3 read = o.transform().localEulerAngles();
  // Checked before the comparison with the expected value, because NearAngles treats readings a
  // full turn apart as equal and cannot notice one outside the range.
  EXPECT_TRUE(InReportedRange(read)) << read.x << " " << read.y << " " << read.z;
  EXPECT_TRUE(NearAngles(read, c.reported));
  // Whatever form it is reported in, it is the same rotation.
  EXPECT_TRUE(SameRotation(QuatFromEuler(read), QuatFromEuler(c.set)));
}

// Pitch reads back within 90 degrees of level, so 100 becomes 180 - 100 = 80 with yaw and roll
// each turned by 180. At exactly 90 or -90, yaw and roll turn about the same line and only their
// combination survives: looking down gives 30 - 20 = 10, looking up gives 30 + 20 = 50, and roll
// reads 0. Whole turns drop out, as in -730 + 3 * 360 = 350.
INSTANTIATE_TEST_SUITE_P(
    Transform, EulerRoundTripTest,
    ::testing::Values(EulerCase{"identity", {0, 0, 0}, {0, 0, 0}},
                      EulerCase{"each axis alone x", {30, 0, 0}, {30, 0, 0}},
                      EulerCase{"each axis alone y", {0, 45, 0}, {0, 45, 0}},
                      EulerCase{"each axis alone z", {0, 0, 60}, {0, 0, 60}},
                      EulerCase{"all three", {10, 20, 30}, {10, 20, 30}},
                      EulerCase{"negative x reads 350", {-10, 0, 0}, {350, 0, 0}},
                      EulerCase{"negative y", {0, -90, 0}, {0, 270, 0}},
                      EulerCase{"negative z", {0, 0, -45}, {0, 0, 315}},
                      EulerCase{"negatives together", {-20, -30, -40}, {340, 330, 320}},
                      EulerCase{"over a full turn", {0, 370, 0}, {0, 10, 0}},
                      EulerCase{"several turns", {0, 0, -730}, {0, 0, 350}},
                      EulerCase{"exactly 360", {0, 360, 0}, {0, 0, 0}},
                      EulerCase{"yaw 180", {0, 180, 0}, {0, 180, 0}},
                      EulerCase{"pitch past 90 flips yaw and roll", {100, 0, 0}, {80, 180, 180}},
                      EulerCase{"pitch 270 is pitch -90", {270, 30, 0}, {270, 30, 0}},
                      EulerCase{"near straight down", {89, 10, 20}, {89, 10, 20}},
                      EulerCase{"straight down reads 90, not 89.98", {90, 0, 0}, {90, 0, 0}},
                      EulerCase{"steeply down", {85, 45, 10}, {85, 45, 10}},
                      EulerCase{"straight down folds roll into yaw", {90, 30, 20}, {90, 10, 0}},
                      EulerCase{"straight up folds roll into yaw", {-90, 30, 20}, {270, 50, 0}}));

// The composition order decides where a rotated axis ends up; these pairs would swap under any
// other order.
struct AxisCase {
  const char* what;
  Vec3 euler;
  Vec3 local;  // a direction in the object's frame
  Vec3 world;  // where it points after the rotation
};

void PrintTo(const AxisCase& c, std::ostream* os) {
  *os << c.what;
}

class EulerOrderTest : public ::testing::TestWithParam<AxisCase> {};

// The first check pins one direction to a result worked out by hand, which says nothing about
// twist about that direction. The second compares the complete rotation with one built from three
// single-axis turns.
TEST_P(EulerOrderTest, AppliesZThenXThenY) {
  const AxisCase& c = GetParam();
  EXPECT_TRUE(Near(QuatFromEuler(c.euler) * c.local, c.world));
  // In a quaternion product the rightmost factor acts first, so z stands last and y first.
  // Swapping factors changes the rotation whenever more than one angle is in play.
  const Quat composed = QuatAngleAxis(c.euler.y, {0, 1, 0}) * QuatAngleAxis(c.euler.x, {1, 0, 0}) *
                        QuatAngleAxis(c.euler.z, {0, 0, 1});
  EXPECT_TRUE(SameRotation(QuatFromEuler(c.euler), composed));
}

// With "x before y", the pitch takes +z to -y and the yaw then leaves -y alone. Yawing first would
// take +z to +x, which the pitch would not move. In "all three", +y rolls to -x, the pitch leaves
// it there, and the yaw takes it to +z.
INSTANTIATE_TEST_SUITE_P(
    Transform, EulerOrderTest,
    ::testing::Values(AxisCase{"x before y", {90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
                      AxisCase{"z before y", {0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
                      AxisCase{"z before x", {90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
                      AxisCase{"all three", {90, 90, 90}, {0, 1, 0}, {0, 0, 1}}));

// The x steps land on -270 and 630, which are straight down and straight up, so the sweep also
// passes through the two poles where yaw and roll merge. The z values sit just beside 0, 180 and
// 360, where rounding could yield a tiny negative angle or a full 360.
TEST(TransformEuler, EveryReadingIsInTheRange) {
  // A spread of awkward rotations, including ones that land a hair below zero.
  for (float x = -720; x <= 720; x += 37.5f)
    for (float y = -540; y <= 540; y += 61.25f)
      for (float z : {-0.0001f, 0.0f, 0.0001f, 179.9999f, 359.9999f, 1000.0f}) {
        const Vec3 e = EulerFromQuat(QuatFromEuler({x, y, z}));
        // ASSERT leaves the test at the first bad combination; with thousands of them, EXPECT
        // could flood the output with the same failure.
        ASSERT_TRUE(InReportedRange(e))
            << x << " " << y << " " << z << " -> " << e.x << " " << e.y << " " << e.z;
        ASSERT_TRUE(SameRotation(QuatFromEuler(e), QuatFromEuler({x, y, z})))
            << x << " " << y << " " << z << " -> " << e.x << " " << e.y << " " << e.z;
      }
}

TEST(TransformQuatAngle, MeasuresTheRotationBetween) {
  const Quat q = QuatFromEuler({10, 20, 30});
  EXPECT_NEAR(QuatAngle(q, q), 0.0f, 1e-3f);
  EXPECT_NEAR(QuatAngle(q, Quat{-q.x, -q.y, -q.z, -q.w}), 0.0f, 1e-3f);  // the same rotation
  // The default Quat stands for no rotation here, so the result is simply the size of the other
  // one.
  EXPECT_NEAR(QuatAngle({}, QuatFromEuler({0, 90, 0})), 90.0f, 1e-3f);
  EXPECT_NEAR(QuatAngle({}, QuatFromEuler({0, 270, 0})), 90.0f, 1e-3f);  // the short way round
  // A small angle is the hard case. The cosine of half of 0.01 degrees differs from 1 by about
  // 4e-9, less than a float can show next to 1, so an arccosine of the float dot product would
  // read 0 and miss this tolerance. The tight SameRotation checks depend on small angles being
  // measured properly.
  EXPECT_NEAR(QuatAngle(q, q * QuatAngleAxis(0.01f, {0, 1, 0})), 0.01f, 2e-3f);
  // Half a turn is the largest angle there can be between two rotations; anything beyond it is
  // shorter the other way.
  EXPECT_NEAR(QuatAngle(q, q * QuatAngleAxis(180.0f, {1, 0, 0})), 180.0f, 1e-3f);
}

// ---- Directions ---------------------------------------------------------------------------------

struct DirectionCase {
  const char* what;
  Vec3 euler;
  Vec3 forward, right, up;
};

void PrintTo(const DirectionCase& c, std::ostream* os) {
  *os << c.what;
}

class DirectionTest : public ::testing::TestWithParam<DirectionCase> {};

// Uses the world-space setter on an object without a parent, so the angles in the case are the
// whole rotation and the expected vectors are plain world directions.
TEST_P(DirectionTest, ForwardRightUpFollowTheRotation) {
  const DirectionCase& c = GetParam();
  test::TestEngine t;
  SceneObject& o = t.world().CreateObject("O");
  o.transform().setEulerAngles(c.euler);
  EXPECT_TRUE(Near(o.transform().forward(), c.forward)) << "forward";
  EXPECT_TRUE(Near(o.transform().right(), c.right)) << "right";
  EXPECT_TRUE(Near(o.transform().up(), c.up)) << "up";
}

// These fix the signs of the convention: positive yaw swings forward from +z to +x, positive pitch
// tips it towards -y, and positive roll lifts right towards +y. For a pitch of -30, forward is (0,
// sin 30, cos 30) = (0, 0.5, 0.866).
INSTANTIATE_TEST_SUITE_P(
    Transform, DirectionTest,
    ::testing::Values(DirectionCase{"identity", {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
                      DirectionCase{"yaw 90", {0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                      DirectionCase{"yaw 180", {0, 180, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
                      DirectionCase{
                          "pitch 90 looks down", {90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                      DirectionCase{"pitch -30 looks up",
                                    {-30, 0, 0},
                                    {0, 0.5f, 0.8660254f},
                                    {1, 0, 0},
                                    {0, 0.8660254f, -0.5f}},
                      DirectionCase{"roll 90", {0, 0, 90}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}));

// ---- Rotation in the own frame
// -------------------------------------------------------------------

TEST(TransformRotate, TurnsAboutTheObjectsOwnAxes) {
  test::TestEngine t;
  SceneObject& o = t.world().CreateObject("O");
  o.transform().setLocalEulerAngles({0, 90, 0});  // facing +x
  o.transform().Rotate({30, 0, 0});               // pitch about its own right axis
  // About the world x axis the nose would not have moved; about its own right it dips.
  EXPECT_TRUE(Near(o.transform().forward(), {0.8660254f, -0.5f, 0}));
  // A turn in the own frame is multiplied on the right, giving yaw 90 times pitch 30. That is
  // already the order Euler angles are composed in, so the angles read back unchanged.
  EXPECT_TRUE(NearAngles(o.transform().localEulerAngles(), {30, 90, 0}));
}

// Facing +x, the roll must leave forward where it is and carry up from +y to +z. A roll about the
// world z axis would swing forward away from +x instead.
TEST(TransformRotate, RollsAboutItsOwnForward) {
  test::TestEngine t;
  SceneObject& o = t.world().CreateObject("O");
  o.transform().setLocalEulerAngles({0, 90, 0});
  o.transform().Rotate({0, 0, 90});
  EXPECT_TRUE(Near(o.transform().forward(), {1, 0, 0}));
  EXPECT_TRUE(Near(o.transform().up(), {0, 0, 1}));
}

// 36 steps of -10 make one full turn back to 0, and 9 more make -90, read as 270. The tolerance is
// wider than the default because rounding from each step carries into the next.
TEST(TransformRotate, SmallStepsAddUp) {
  test::TestEngine t;
  SceneObject& o = t.world().CreateObject("O");
  for (int i = 0; i < 36; ++i) o.transform().Rotate({0, -10, 0});
  EXPECT_TRUE(NearAngles(o.transform().localEulerAngles(), {0, 0, 0}, 0.05f));
  for (int i = 0; i < 9; ++i) o.transform().Rotate({0, -10, 0});
  EXPECT_TRUE(NearAngles(o.transform().localEulerAngles(), {0, 270, 0}, 0.05f));
}

TEST(TransformRotate, UnderARotatedParentStaysInTheOwnFrame) {
  test::TestEngine t;
  SceneObject& parent = t.world().CreateObject("P");
  // The roll makes the child's right axis point along world +y, so a turn wrongly made about world
  // x would move it and be caught.
  parent.transform().setEulerAngles({0, 0, 90});
  SceneObject& child = t.world().CreateObject("C", &parent);
  const Vec3 rightBefore = child.transform().right();
  child.transform().Rotate({45, 0, 0});  // about its own right axis: right does not move
  EXPECT_TRUE(Near(child.transform().right(), rightBefore));
  // The parent's roll belongs to the parent, so the child's local angles hold nothing but its own
  // 45 degree pitch.
  EXPECT_TRUE(NearAngles(child.transform().localEulerAngles(), {45, 0, 0}));
}

// ---- Positions through parents
// --------------------------------------------------------------------

// Root R at (10, 0, 0), turned 90 about y, scale 2; child C at local (1, 0, 0) turned 90 about
// y again; grandchild G at local (0, 0, 1).
class TransformChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root.transform().setLocalPosition({10, 0, 0});
    root.transform().setLocalEulerAngles({0, 90, 0});
    root.transform().setLocalScale({2, 2, 2});
    child.transform().setLocalPosition({1, 0, 0});
    child.transform().setLocalEulerAngles({0, 90, 0});
    grandchild.transform().setLocalPosition({0, 0, 1});
  }
  // Members are initialised in declaration order: the engine has to come first, since the
  // references below are bound to objects in its world, and each parent has to precede its child.
  // GoogleTest builds a new fixture for each test, so changes do not carry over.
  test::TestEngine t;
  SceneObject& root = t.world().CreateObject("R");
  SceneObject& child = t.world().CreateObject("C", &root);
  SceneObject& grandchild = t.world().CreateObject("G", &child);
};

TEST_F(TransformChainTest, WorldValuesComeThroughTheParents) {
  // C's local (1, 0, 0) is doubled to (2, 0, 0) by R's scale, turned to (0, 0, -2) by R's yaw,
  // then moved by R's position to (10, 0, -2).
  EXPECT_TRUE(Near(child.transform().position(), {10, 0, -2}));
  EXPECT_TRUE(NearAngles(child.transform().eulerAngles(), {0, 180, 0}));
  EXPECT_TRUE(Near(child.transform().lossyScale(), {2, 2, 2}));
  // G's local +z is the world's -z after two quarter turns, doubled by R's scale.
  EXPECT_TRUE(Near(grandchild.transform().position(), {10, 0, -4}));
  EXPECT_TRUE(Near(grandchild.transform().forward(), {0, 0, -1}));
}

TEST_F(TransformChainTest, SettingWorldValuesWorksOutTheLocalOnes) {
  // The offset from C is (12, 4, -2) - (10, 0, -2) = (2, 4, 0) in world terms, which is what has
  // to be undone through C's rotation and scale.
  grandchild.transform().setPosition({12, 4, -2});
  EXPECT_TRUE(Near(grandchild.transform().position(), {12, 4, -2}));
  // Back through C (at (10, 0, -2), facing -z, scale 2): 2 along -x is -1 local x after the
  // half turn, 4 up is 2 local.
  EXPECT_TRUE(Near(grandchild.transform().localPosition(), {-1, 2, 0}));
  // C already faces 180 about y, so the local rotation must be the opposite half turn, which also
  // reads as 180, for the two to cancel.
  grandchild.transform().setEulerAngles({0, 0, 0});
  EXPECT_TRUE(NearAngles(grandchild.transform().localEulerAngles(), {0, 180, 0}));
  EXPECT_TRUE(NearAngles(grandchild.transform().eulerAngles(), {0, 0, 0}));
}

TEST_F(TransformChainTest, TransformAndInverseTransformPoint) {
  // (0, 1, 1) is doubled to (0, 2, 2), the half turn about y makes it (0, 2, -2), and C's position
  // brings it to (10, 2, -4).
  const Vec3 world = child.transform().TransformPoint({0, 1, 1});
  EXPECT_TRUE(Near(world, {10, 2, -4}));
  EXPECT_TRUE(Near(child.transform().InverseTransformPoint(world), {0, 1, 1}));
  // The inverse of a child's world position in the parent is its local position.
  EXPECT_TRUE(Near(child.transform().InverseTransformPoint(grandchild.transform().position()),
                   grandchild.transform().localPosition()));
  // World to local and back must return the starting point, also for points far from the root and
  // with fractions.
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{3, -4, 5}, Vec3{-7.5f, 0.25f, 100}})
    EXPECT_TRUE(
        Near(root.transform().TransformPoint(root.transform().InverseTransformPoint(p)), p));
  EXPECT_TRUE(Near(root.transform().InverseTransformPoint({10, 0, 0}), {0, 0, 0}));
  EXPECT_TRUE(Near(root.transform().InverseTransformPoint({10, 0, -2}), {1, 0, 0}));
}

TEST_F(TransformChainTest, DirectionsIgnoreScale) {
  // C's half turn flips x. Had R's scale of 2 been applied, the result would be (-2, 0, 0).
  EXPECT_TRUE(Near(child.transform().TransformDirection({1, 0, 0}), {-1, 0, 0}));
  EXPECT_TRUE(Near(child.transform().InverseTransformDirection({-1, 0, 0}), {1, 0, 0}));
}

struct ReparentCase {
  const char* what;
  const char* from;  // "" is the root level
  const char* to;
};

void PrintTo(const ReparentCase& c, std::ostream* os) {
  *os << c.what;
}

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would add a second Test base.
class ReparentTest : public TransformChainTest, public ::testing::WithParamInterface<ReparentCase> {
 protected:
  // Turns a case's name into what SetParent expects, where a null pointer means the root level.
  SceneObject* Named(const char* name) {
    if (std::string(name).empty()) return nullptr;
    return std::string(name) == "Other" ? &other : t.world().FindIncludingInactive(name);
  }
  // Base class members are initialised first, so the engine and the R, C, G chain exist by the
  // time this is created.
  SceneObject& other = t.world().CreateObject("Other");
};

TEST_P(ReparentTest, KeepsTheWorldPose) {
  const ReparentCase& c = GetParam();
  other.transform().setLocalPosition({-3, 5, 7});
  other.transform().setLocalEulerAngles({20, -40, 10});
  other.transform().setLocalScale({0.5f, 0.5f, 0.5f});
  SceneObject& moved = grandchild;
  // Puts G at the case's starting place before its pose is recorded. When that is C, G is already
  // there; when it is the root level, this is itself a move that keeps the pose.
  moved.SetParent(Named(c.from));
  const Vec3 pos = moved.transform().position();
  const Quat rot = moved.transform().rotation();
  const Vec3 scale = moved.transform().lossyScale();
  // The default second argument keeps the world pose, so the local values have to change instead.
  // G's world scale of 2, for example, has to become a local 4 under Other's 0.5.
  moved.SetParent(Named(c.to));
  EXPECT_EQ(moved.parent(), Named(c.to));
  EXPECT_TRUE(Near(moved.transform().position(), pos));
  EXPECT_TRUE(SameRotation(moved.transform().rotation(), rot));
  EXPECT_TRUE(Near(moved.transform().lossyScale(), scale));
}

INSTANTIATE_TEST_SUITE_P(Transform, ReparentTest,
                         ::testing::Values(ReparentCase{"to the root level", "C", ""},
                                           ReparentCase{"from the root level", "", "Other"},
                                           ReparentCase{"between chains", "C", "Other"},
                                           ReparentCase{"up the same chain", "C", "R"}));

TEST_F(TransformChainTest, ReparentingWithoutKeepingThePoseKeepsTheLocalValues) {
  // With false the local (0, 0, 1) is kept and now read through R directly: doubled to (0, 0, 2),
  // turned to (2, 0, 0), moved to (12, 0, 0).
  grandchild.SetParent(&root, false);
  EXPECT_TRUE(Near(grandchild.transform().localPosition(), {0, 0, 1}));
  EXPECT_TRUE(Near(grandchild.transform().position(), {12, 0, 0}));
  // Both ends of the link are updated: C has lost G, and R now lists C and G.
  EXPECT_EQ(child.children().size(), 0u);
  EXPECT_EQ(root.children().size(), 2u);
}

// World values worked out from the local ones alone, through the whole chain, every time.
struct ChainPose {
  Vec3 position;
  Quat rotation;
  Vec3 scale;
};

// Recurses up to the object without a parent and combines the poses on the way back down. It reads
// nothing but local values and parent links, so it can serve as the reference for the world values
// a Transform reports.
ChainPose FromLocals(const SceneObject& o) {
  const Transform& t = o.transform();
  if (!o.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
  const ChainPose p = FromLocals(*o.parent());
  // The parent's scale goes on first, then its rotation, then its position; another order would
  // put the child elsewhere. For G in the fixture, (0, 0, 1) becomes (0, 0, 2), then (0, 0, -2),
  // then (10, 0, -4).
  return {p.position + p.rotation * Scale(p.scale, t.localPosition()),
          p.rotation * t.localRotation(), Scale(p.scale, t.localScale())};
}

struct ChangeCase {
  const char* what;
  // A plain function pointer, so the lambdas below cannot capture anything and receive the objects
  // as arguments.
  void (*change)(SceneObject& root, SceneObject& child, SceneObject& other);
};

TEST_F(TransformChainTest, AGrandchildFollowsEveryChangeAboveIt) {
  SceneObject& other = t.world().CreateObject("Other");
  other.transform().setLocalPosition({-3, 5, 7});
  other.transform().setLocalEulerAngles({20, -40, 10});
  // The cases run in order on the same objects and build on one another: Other can affect G only
  // after C has been moved under it, so that move has to come before the case in which the new
  // parent moves.
  const ChangeCase cases[] = {
      {"the root moves",
       [](SceneObject& r, SceneObject&, SceneObject&) {
         r.transform().setLocalPosition({4, -2, 9});
       }},
      {"the root turns",
       [](SceneObject& r, SceneObject&, SceneObject&) {
         r.transform().Rotate({0, 0, 30});
       }},
      {"the root rescales",
       [](SceneObject& r, SceneObject&, SceneObject&) {
         // The scale is uneven, so mixing up axes or applying it after the rotation would show in
         // G's position.
         r.transform().setLocalScale({1, 3, 0.5f});
       }},
      {"the child is set in world terms",
       [](SceneObject&, SceneObject& c, SceneObject&) {
         c.transform().setPosition({0, 1, 2});
         c.transform().setEulerAngles({10, 0, 0});
       }},
      {"the child moves to another parent",
       [](SceneObject&, SceneObject& c, SceneObject& o) { c.SetParent(&o, false); }},
      {"the child's new parent moves",
       [](SceneObject&, SceneObject&, SceneObject& o) {
         o.transform().setLocalPosition({1, 1, 1});
       }},
      {"the child goes to the root level and turns",
       [](SceneObject&, SceneObject& c, SceneObject&) {
         // Local values are kept, so C's world pose changes at this step already, before the turn.
         c.SetParent(nullptr, false);
         c.transform().setLocalEulerAngles({0, 45, 0});
       }},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Transform& g = grandchild.transform();
    (void)g.position();  // read, so there is something to go stale
    (void)g.eulerAngles();
    // Taken after the reads above, so the difference checked below can come from the change alone.
    const std::uint64_t changes = g.worldChanges();
    c.change(root, child, other);
    EXPECT_NE(g.worldChanges(), changes);  // what the physics service goes by
    const ChainPose expected = FromLocals(grandchild);
    // Far tighter than the default tolerance, as both sides come from the same local values and
    // should differ by rounding at most.
    EXPECT_TRUE(Near(g.position(), expected.position, 1e-5f));
    EXPECT_TRUE(SameRotation(g.rotation(), expected.rotation, 1e-4f));
    EXPECT_TRUE(Near(g.lossyScale(), expected.scale, 1e-6f));
    EXPECT_TRUE(NearAngles(g.eulerAngles(), EulerFromQuat(expected.rotation), 1e-4f));
    EXPECT_TRUE(Near(g.forward(), expected.rotation * Vec3{0, 0, 1}, 1e-5f));
  }
}

// Reads, and changes beside the chain, leave the count alone: a collider nobody moves is not
// read again every physics step.
TEST_F(TransformChainTest, TheChangeCountStaysWhileNothingAboveChanges) {
  SceneObject& other = t.world().CreateObject("Other");
  const Transform& g = grandchild.transform();
  const std::uint64_t changes = g.worldChanges();
  (void)g.position();
  (void)g.eulerAngles();
  (void)g.lossyScale();
  (void)child.transform().forward();
  (void)root.transform().InverseTransformPoint({1, 1, 1});
  // Other is neither above nor below G, so moving and turning it must not touch G's count.
  other.transform().setLocalPosition({1, 2, 3});
  other.transform().Rotate({0, 30, 0});
  EXPECT_EQ(g.worldChanges(), changes);
}

// Each write is preceded by a read, so angles remembered from an earlier setter would show up as a
// wrong reading after the next one.
TEST(TransformEuler, ReadsFollowEveryWayOfTurning) {
  test::TestEngine t;
  SceneObject& o = t.world().CreateObject("O");
  Transform& tr = o.transform();
  tr.setLocalEulerAngles({0, 30, 0});
  EXPECT_TRUE(NearAngles(tr.localEulerAngles(), {0, 30, 0}));
  // Replaces the rotation outright: the earlier yaw of 30 must be gone from the reading.
  tr.setLocalRotation(QuatFromEuler({0, 0, 40}));
  EXPECT_TRUE(NearAngles(tr.localEulerAngles(), {0, 0, 40}));
  EXPECT_TRUE(NearAngles(tr.eulerAngles(), {0, 0, 40}));
  // Adds to what is there, and since both turns are about z the angles simply sum: 40 + 5 = 45.
  tr.Rotate({0, 0, 5});
  EXPECT_TRUE(NearAngles(tr.localEulerAngles(), {0, 0, 45}));
  // The object has no parent, so the world rotation set here must read the same as the local one.
  tr.setRotation(QuatFromEuler({10, 0, 0}));
  EXPECT_TRUE(NearAngles(tr.eulerAngles(), {10, 0, 0}));
  EXPECT_TRUE(NearAngles(tr.localEulerAngles(), {10, 0, 0}));
}

// Such a link would close a loop, and a walk up the parents, like the one in FromLocals, would
// never end. The two checks after the throw make sure the refused call left the existing links as
// they were.
TEST_F(TransformChainTest, AnObjectCannotBecomeItsOwnDescendant) {
  EXPECT_THROW(root.SetParent(&grandchild), std::invalid_argument);
  EXPECT_EQ(root.parent(), nullptr);
  EXPECT_EQ(grandchild.parent(), &child);
}

}  // namespace
}  // namespace hadal

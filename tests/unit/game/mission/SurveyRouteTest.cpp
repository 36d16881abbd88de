// The dive as authored in the game scene: the way from the start past every node, in order, is
// open water at cruising depth; a checkpoint lies on the way between every two nodes; every
// event volume lies on the way and away from the nodes; a false echo never sits where it could
// hide real rock; the fire breaks out where the player can leave the controls and drift; the
// current throws the sub into open water further on; the cable snarl closes the canyon until its
// node is photographed.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/WorldControl.h"
#include "game/events/FireTriggerScript.h"
#include "game/events/ProxTriggerScript.h"
#include "game/events/TeleportTriggerScript.h"
#include "game/mission/MapMarkerScript.h"
#include "game/mission/NodeManagerScript.h"
#include "game/mission/NodeScript.h"
#include "game/sub/SubController.h"
#include "platform/Physics.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Terrain.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

constexpr float kCruise = -40;   // the sub never changes depth
constexpr float kHull = 1.5f;    // FakeSub's sphere
constexpr float kMargin = 1.0f;  // room left between the hull and rock on the way
constexpr int kDeadly = 9;
const LayerMask kRock = LayerMask::Of({kDeadly});

// The way a careful pilot takes, on the chart (x, y): each node of the scene in order, with
// the turns between them where the floor or the wreck asks for one. It lives in one file that
// the scripted dive's generator reads too, so the two cannot hold different routes.
struct Waypoint {
  float x, z;
  int node;  // 1 to 8 at a node, else 0
};
std::vector<Waypoint> LoadWay() {
  const std::string file = std::string(HADAL_TEST_FIXTURE_DIR) + "/survey-route.json";
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file);
  std::vector<Waypoint> way;
  const nlohmann::json route = nlohmann::json::parse(in);
  for (const auto& p : route.at("way"))
    way.push_back({p.at(0).get<float>(), p.at(1).get<float>(), p.at(2).get<int>()});
  return way;
}
// Read on first use, so a missing or broken file fails the tests that walk it, not the program.
const std::vector<Waypoint>& Way() {
  static const std::vector<Waypoint> way = LoadWay();
  return way;
}

float Length(Vec3 v) {
  return v.length();
}

Vec3 AtCruise(float x, float z) {
  return {x, kCruise, z};
}

// Points along the way every `step` units, with the index of the node last passed.
struct WayPoint {
  Vec3 at;
  Vec3 heading;  // unit direction of travel
  int afterNode;
};
std::vector<WayPoint> Walk(float step = 1.0f) {
  std::vector<WayPoint> out;
  int after = 0;
  for (std::size_t i = 0; i + 1 < Way().size(); ++i) {
    if (Way()[i].node) after = Way()[i].node;
    const Vec3 a = AtCruise(Way()[i].x, Way()[i].z), b = AtCruise(Way()[i + 1].x, Way()[i + 1].z);
    const float len = Length(b - a);
    const Vec3 dir = (b - a) / len;
    for (float d = 0; d < len; d += step) out.push_back({a + dir * d, dir, after});
  }
  out.push_back({AtCruise(Way().back().x, Way().back().z), {0, 0, 1}, Way().back().node});
  return out;
}

// How far a point on the chart lies outside a volume's footprint (0 inside).
float FootprintDistance(const BoxCollider& box, Vec3 p) {
  const Vec3 local =
      box.transform().InverseTransformPoint({p.x, box.transform().position().y, p.z});
  const Vec3 scale = box.transform().lossyScale();
  const float hx = box.size.x * 0.5f, hz = box.size.z * 0.5f;
  const float dx = std::max(std::fabs(local.x - box.center.x) - hx, 0.0f) * std::fabs(scale.x);
  const float dz = std::max(std::fabs(local.z - box.center.z) - hz, 0.0f) * std::fabs(scale.z);
  return std::hypot(dx, dz);
}

class SurveyRoute : public ::testing::Test {
 protected:
  void SetUp() override {
    WorldControl(t.world()).LoadSceneNow("MainScene");
    t.Step(2);
    physics = t.engine().services().physics;
    ASSERT_NE(physics, nullptr);
  }
  SceneObject& Find(const std::string& path) {
    SceneObject* o = t.world().FindIncludingInactive(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  NodeScript& Node(int i) {
    return *Find("SurveyNodes/SurveyNode" + std::to_string(i)).GetComponent<NodeScript>();
  }
  // The nearest rock from `at` along any of 32 directions within `range`, or `range`.
  float Clearance(Vec3 at, float range) {
    float nearest = range;
    for (int k = 0; k < 32; ++k) {
      const float a = static_cast<float>(k) * 6.2831853f / 32;
      if (auto hit = physics->Raycast(at, {std::sin(a), 0, std::cos(a)}, range, kRock,
                                      QueryTriggers::Ignore))
        nearest = std::min(nearest, hit->distance);
    }
    return nearest;
  }
  std::vector<SceneObject*> Triggers() {
    std::vector<SceneObject*> out;
    for (SceneObject* child : Find("WorldTriggers").children()) out.push_back(child);
    return out;
  }
  void OpenTheSnarl() {
    Node(5).MyMarker->Status = true;
    t.Step(3);
    ASSERT_FALSE(Find("SurveyNodes/Hazards/CableSnarl").activeInHierarchy());
  }

  test::TestEngine t{0.02f};
  IPhysics* physics = nullptr;
};

TEST_F(SurveyRoute, PassesEveryNodeInOrderFromTheStart) {
  const Vec3 start = Find("FakeSub").transform().position();
  EXPECT_NEAR(start.x, Way().front().x, 0.01f);
  EXPECT_NEAR(start.z, Way().front().z, 0.01f);
  int next = 1;
  for (const Waypoint& w : Way()) {
    if (!w.node) continue;
    EXPECT_EQ(w.node, next++);
    const Vec3 p = Find("SurveyNodes/SurveyNode" + std::to_string(w.node)).transform().position();
    EXPECT_NEAR(p.x, w.x, 0.01f) << w.node;
    EXPECT_NEAR(p.z, w.z, 0.01f) << w.node;
    EXPECT_NEAR(p.y, kCruise, 0.01f) << w.node;
  }
  EXPECT_EQ(next, 9) << "eight nodes";
  EXPECT_EQ(t.world().FindAllActiveWithTag("NodeTag").size(), 8u);
}

TEST_F(SurveyRoute, IsOpenWaterAllTheWayOnceTheSnarlHasLetGo) {
  OpenTheSnarl();
  for (std::size_t i = 0; i + 1 < Way().size(); ++i) {
    const Vec3 a = AtCruise(Way()[i].x, Way()[i].z), b = AtCruise(Way()[i + 1].x, Way()[i + 1].z);
    EXPECT_GE(Clearance(a, kHull + kMargin), kHull + kMargin) << a.x << ", " << a.z;
    const auto hit = physics->SphereCast(a, kHull + kMargin, (b - a) / Length(b - a), Length(b - a),
                                         kRock, QueryTriggers::Ignore);
    EXPECT_FALSE(hit) << "from " << a.x << ", " << a.z << " to " << b.x << ", " << b.z
                      << " rock at " << (hit ? hit->point.x : 0) << ", "
                      << (hit ? hit->point.z : 0);
  }
}

TEST_F(SurveyRoute, EveryNodeHasRoomToStopWithinItsTolerance) {
  const auto* manager = Find("NodeManager").GetComponent<NodeManagerScript>();
  const Terrain* floor = Terrain::Active(t.world());
  ASSERT_NE(floor, nullptr);
  for (int i = 1; i <= 8; ++i) {
    const Vec3 p = Find("SurveyNodes/SurveyNode" + std::to_string(i)).transform().position();
    EXPECT_LT(floor->SampleHeight(p), kCruise - 5) << "node " << i << " is in the floor";
    EXPECT_GE(Clearance(p, manager->PositionError + kHull + kMargin),
              manager->PositionError + kHull + kMargin)
        << "node " << i;
  }
}

TEST_F(SurveyRoute, CrossesACheckpointBetweenEveryTwoNodes) {
  std::vector<const BoxCollider*> checkpoints;
  for (SceneObject* c : Find("Outside/Checkpoints").children())
    checkpoints.push_back(c->GetComponent<BoxCollider>());
  std::vector<int> crossedAfter(9, 0);
  for (const WayPoint& p : Walk())
    for (const BoxCollider* box : checkpoints)
      if (FootprintDistance(*box, p.at) == 0)
        crossedAfter[static_cast<std::size_t>(p.afterNode)] = 1;
  for (int node = 1; node <= 7; ++node)
    EXPECT_EQ(crossedAfter[static_cast<std::size_t>(node)], 1)
        << "no checkpoint between node " << node << " and node " << node + 1;
}

TEST_F(SurveyRoute, EveryEventLiesOnTheWayAndAwayFromTheNodes) {
  const auto* manager = Find("NodeManager").GetComponent<NodeManagerScript>();
  const std::vector<WayPoint> way = Walk();
  for (SceneObject* o : Triggers()) {
    const BoxCollider* box = o->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr) << o->path();
    bool met = false;
    for (const WayPoint& p : way) met = met || FootprintDistance(*box, p.at) == 0;
    EXPECT_TRUE(met) << o->path() << " is off the way";
    for (int i = 1; i <= 8; ++i) {
      const Vec3 n = Find("SurveyNodes/SurveyNode" + std::to_string(i)).transform().position();
      EXPECT_GT(FootprintDistance(*box, n), manager->PositionError)
          << o->path() << " is at node " << i;
    }
  }
}

// While a false echo is on, the sensor on its side reads the fake obstacle; real rock or growth
// there would be hidden behind it. From every point of the way inside the volume and as far on
// as the sub can go at full speed while the echo lasts, that sensor must see open water.
TEST_F(SurveyRoute, AFalseEchoNeverHidesARealObstacle) {
  const auto* sub = Find("FakeSub").GetComponent<SubController>();
  const Vec3 rays[4] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
  const LayerMask real = LayerMask::Of({8, 9});
  const std::vector<WayPoint> way = Walk();
  int echoes = 0;
  for (SceneObject* o : Triggers()) {
    const auto* echo = o->GetComponent<ProxTriggerScript>();
    if (!echo) continue;
    ++echoes;
    const BoxCollider& box = *o->GetComponent<BoxCollider>();
    const float reach = echo->ProxTime * sub->MaxMoveSpeed;
    float sinceEntry = -1;
    for (const WayPoint& p : way) {
      if (FootprintDistance(box, p.at) == 0) sinceEntry = 0;
      if (sinceEntry < 0 || sinceEntry > reach) continue;
      sinceEntry += 1;
      const auto hit = physics->Raycast(p.at, rays[echo->Sensor], sub->ProximityMaxDistance, real);
      EXPECT_FALSE(hit) << o->path() << " at " << p.at.x << ", " << p.at.z << " hides "
                        << (hit ? hit->object->path() : "");
    }
  }
  EXPECT_EQ(echoes, 2) << "one echo on each side";
}

// Leaving the controls at full speed, the sub drifts on for MaxMoveSpeed^2 / (2 DirectionDecay)
// units: the fire must break out where that drift, in any direction, meets no rock.
TEST_F(SurveyRoute, TheFireBreaksOutWhereTheSubCanDrift) {
  const auto* sub = Find("FakeSub").GetComponent<SubController>();
  const float drift = sub->MaxMoveSpeed * sub->MaxMoveSpeed / (2 * sub->DirectionDecay);
  int fires = 0;
  for (SceneObject* o : Triggers()) {
    if (!o->GetComponent<FireTriggerScript>()) continue;
    ++fires;
    const BoxCollider& box = *o->GetComponent<BoxCollider>();
    for (const WayPoint& p : Walk(2)) {
      if (FootprintDistance(box, p.at) > 0) continue;
      EXPECT_GE(Clearance(p.at, drift + kHull), drift + kHull) << p.at.x << ", " << p.at.z;
    }
  }
  EXPECT_EQ(fires, 1);
}

TEST_F(SurveyRoute, TheCurrentThrowsTheSubFurtherAlongIntoOpenWater) {
  OpenTheSnarl();
  const std::vector<WayPoint> way = Walk();
  for (SceneObject* o : Triggers()) {
    const auto* current = o->GetComponent<TeleportTriggerScript>();
    if (!current) continue;
    const Vec3 to = AtCruise(current->TeleportCoors.x, current->TeleportCoors.y);
    EXPECT_GE(Clearance(to, 8), 8.0f);
    std::size_t entry = way.size(), landing = way.size();
    float nearest = 1e9f;
    for (std::size_t i = 0; i < way.size(); ++i) {
      if (entry == way.size() && FootprintDistance(*o->GetComponent<BoxCollider>(), way[i].at) == 0)
        entry = i;
      const float d = Length(way[i].at - to);
      if (d < nearest) nearest = d, landing = i;
    }
    EXPECT_LT(nearest, 3.0f) << "the current lands the sub on the way";
    EXPECT_LT(entry, landing) << "the current carries the sub on, not back";
  }
}

TEST_F(SurveyRoute, TheSnarlClosesTheCanyonUntilItsNodeIsDone) {
  SceneObject& snarl = Find("SurveyNodes/Hazards/CableSnarl");
  EXPECT_TRUE(snarl.activeInHierarchy());
  EXPECT_EQ(snarl.layer(), kDeadly);
  // Any line up the canyon from node 5, side by side across its width, meets the snarl or rock.
  const Vec3 from = AtCruise(258, 214), to = AtCruise(290, 266);
  const Vec3 along = (to - from) / Length(to - from), across{along.z, 0, -along.x};
  for (float off = -14; off <= 14; off += 2) {
    const auto hit = physics->SphereCast(from + across * off, kHull, along, Length(to - from),
                                         kRock, QueryTriggers::Ignore);
    EXPECT_TRUE(hit) << "a way past the snarl " << off << " units aside";
  }
  OpenTheSnarl();
  EXPECT_FALSE(
      physics->SphereCast(from, kHull, along, Length(to - from), kRock, QueryTriggers::Ignore));
}

// Every node's beacon stands on its own mast from the floor, ahead of the node on its bearing
// so a good picture shows it, and below the hull so the sub passes over it.
TEST_F(SurveyRoute, NodeBeaconsStandOnTheFloorAheadOnTheirBearing) {
  const Terrain& floor = *Terrain::Active(t.world());
  for (int i = 1; i <= 8; ++i) {
    const std::string node = "SurveyNodes/SurveyNode" + std::to_string(i);
    const Vec3 at = Find(node).transform().position();
    const float bearing = Node(i).PictureAngle * 3.14159265f / 180;
    const Vec3 beacon = Find(node + "/Transponder/Beacon").transform().position();
    const Vec3 ahead = beacon - at;
    EXPECT_NEAR(std::hypot(ahead.x, ahead.z), 10, 3) << node;
    EXPECT_NEAR(std::atan2(ahead.x, ahead.z), std::atan2(std::sin(bearing), std::cos(bearing)),
                0.05f)
        << node;
    EXPECT_LT(beacon.y, kCruise - kHull - 1) << node;
    const SceneObject* mast = nullptr;
    for (const char* part : {"Mast", "Post", "String"})
      if (!mast) mast = t.world().FindIncludingInactive(node + "/Transponder/" + part);
    ASSERT_NE(mast, nullptr) << node;
    const Transform& m = mast->transform();
    const auto* mesh = mast->GetComponent<MeshRenderer>();
    ASSERT_NE(mesh, nullptr) << node;
    const float foot = m.TransformPoint({0, mesh->mesh == "cylinder" ? -1.0f : -0.5f, 0}).y;
    EXPECT_LT(foot, floor.SampleHeight(m.position()) + 0.5f) << node << " floats";
    EXPECT_GT(foot, floor.SampleHeight(m.position()) - 4) << node << " is sunk";
  }
}

TEST_F(SurveyRoute, PinnaclesStandOnTheFloorAndRiseThroughTheHullsDepth) {
  const Terrain& floor = *Terrain::Active(t.world());
  int pinnacles = 0;
  for (SceneObject* p : Find("Seabed/Pinnacles").children()) {
    ++pinnacles;
    SceneObject* core = t.world().FindIncludingInactive(p->path() + "/Core");
    ASSERT_NE(core, nullptr) << p->path();
    EXPECT_EQ(core->layer(), kDeadly);
    const Transform& c = core->transform();
    const float foot = c.TransformPoint({0, -1, 0}).y, top = c.TransformPoint({0, 1, 0}).y;
    EXPECT_LT(foot, floor.SampleHeight(c.position()) + 0.5f) << p->path() << " floats";
    EXPECT_GT(top, kCruise + kHull) << p->path() << " stays under the sub";
    // The hull strikes it where it stands.
    const Vec3 at = c.position();
    const auto hit =
        physics->Raycast({at.x - 20, kCruise, at.z}, {1, 0, 0}, 20, kRock, QueryTriggers::Ignore);
    ASSERT_TRUE(hit) << p->path();
    EXPECT_EQ(hit->object, core) << p->path();
  }
  EXPECT_GE(pinnacles, 6);
}

TEST_F(SurveyRoute, TheWrecksBowStandsInTheWayAheadOfTheWreckNode) {
  const float bearing = Node(7).PictureAngle * 3.14159265f / 180;
  const Vec3 at = Find("SurveyNodes/SurveyNode7").transform().position();
  const auto hit = physics->Raycast(at, {std::sin(bearing), 0, std::cos(bearing)}, 30, kRock,
                                    QueryTriggers::Ignore);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->path(), "Seabed/Wreck/Hull");
  EXPECT_GT(hit->distance, 12) << "room to stop at the node";
}

}  // namespace
}  // namespace hadal

// The cabin from the pilot's seat, on the real game scene: the depth gauge's needle moves
// down its scale as the sub descends, every steering and camera control carries its label
// where it sits, upright to the pilot and in sight, and the oxygen lamps show the level in the
// lamp for it.
#include <iostream>

#include "engine/core/WorldControl.h"
#include "game/player/MyMouseLook.h"
#include "game/sub/DepthMeterScript.h"
#include "game/sub/OxIndicatorScript.h"
#include "platform/Physics.h"
#include "platform/ui/UIGroup.h"
#include "support/RenderFixture.h"

namespace hadal::test {
namespace {

class CabinRender : public RenderTest {
 protected:
  static constexpr int kW = 640, kH = 360;
  void SetUp() override {
    OpenWindow(kW, kH);
    WorldControl(world()).LoadSceneNow("MainScene");
    Shot(2);
    // Past the opening fade.
    world().FindIncludingInactive("FirstFade")->GetComponent<UIGroup>()->alpha = 0;
  }
  SceneObject& Object(const std::string& path) { return *world().FindIncludingInactive(path); }
  void LookAt(const std::string& path) {
    world()
        .FindActive("PlayerCamera")
        ->GetComponent<MyMouseLook>()
        ->AimAt(Object(path).transform().position());
  }
  // Where an object's origin lands in the frame, in whole pixels from the bottom left.
  std::pair<int, int> PixelOf(const std::string& path) {
    const Vec2 at = ScreenOf("PlayerCamera", Object(path).transform().position());
    return {static_cast<int>(at.x), static_cast<int>(at.y)};
  }
  // Pixels of a square around (x, y) that differ clearly between two pictures.
  static int Changed(const Image8& a, const Image8& b, int x, int y, int half) {
    int n = 0;
    for (int dy = -half; dy <= half; ++dy)
      for (int dx = -half; dx <= half; ++dx) {
        const Rgb p = PixelAt(a, x + dx, y + dy), q = PixelAt(b, x + dx, y + dy);
        if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60) ++n;
      }
    return n;
  }
  static bool Reddish(Rgb p) { return p.r > 120 && p.r > 2 * p.g && p.r > 2 * p.b; }
};

TEST_F(CabinRender, TheDepthNeedleMovesDownItsScale) {
  auto& meter = *Object("Cabin/DepthGauge").GetComponent<DepthMeterScript>();
  LookAt("Cabin/DepthGauge");
  meter.IncreaseLerp(-5);
  const Image8 surface = Shot(4);
  const auto top = PixelOf("Cabin/DepthGauge/Needle");
  meter.IncreaseLerp(5);
  const Image8 deep = Shot(4);
  const auto bottom = PixelOf("Cabin/DepthGauge/Needle");
  Keep(surface, "surface");
  Keep(deep, "deep");
  // The needle's own travel on the screen: well down the gauge, not a pixel or two.
  ASSERT_GT(top.second - bottom.second, kH / 8);
  EXPECT_NEAR(top.first, bottom.first, 2);
  auto redAround = [](const Image8& img, std::pair<int, int> at) {
    int n = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -6; dx <= 6; ++dx)
        if (Reddish(PixelAt(img, at.first + dx, at.second + dy))) ++n;
    return n;
  };
  // Where the needle is not, only a stray reddish pixel of the film grain or of the scale's red
  // last tenth: far fewer than where it is.
  const int atTop = redAround(surface, top), atBottom = redAround(deep, bottom);
  EXPECT_GT(atTop, 10) << "the needle at the top of the scale";
  EXPECT_GT(atBottom, 10) << "the needle at the bottom of the scale";
  EXPECT_LT(redAround(surface, bottom), atBottom / 3);
  EXPECT_LT(redAround(deep, top), atTop / 3);
  // The scale itself: light ticks on the dark face, all along the needle's path.
  int light = 0;
  for (int y = bottom.second; y <= top.second; ++y)
    for (int dx = 0; dx <= 8; ++dx)
      if (PixelAt(deep, top.first + dx, y).brightest() > 80) {
        ++light;
        break;
      }
  EXPECT_GT(light, (top.second - bottom.second) / 3) << "ticks drawn along the needle's path";
}

struct LabelCase {
  const char* plate;   // the desk plate the labels lie on
  const char* canvas;  // the labels' canvas
  std::vector<const char*> labels;
};

class CabinLabels : public CabinRender, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(CabinLabels, EveryControlCarriesItsLabel) {
  LookAt(GetParam().plate);
  const Image8 labelled = Shot(3);
  Object(GetParam().canvas).SetActive(false);
  const Image8 bare = Shot(3);
  Keep(labelled, "labelled");
  for (const char* label : GetParam().labels) {
    const std::string path = std::string(GetParam().canvas) + "/" + label;
    const auto [x, y] = PixelOf(path);
    ASSERT_TRUE(x > 0 && x < kW && y > 0 && y < kH) << path << " in view";
    EXPECT_GT(Changed(labelled, bare, x, y, 8), 12) << path << " drawn";
  }
  // Between the labels the plate is left as it is: they are texts, not a slab.
  const auto [px, py] = PixelOf(GetParam().plate);
  EXPECT_LT(Changed(labelled, bare, px, py + 30, 3), 3);
}

// Seen from the seat, each label lies across the view as a line of print does (not slanted
// along the desk's edges), and no button stands between the eye and it.
TEST_P(CabinLabels, ReadUprightFromTheSeatWithNoButtonInFront) {
  LookAt(GetParam().plate);
  Shot(2);
  IPhysics* physics = t.engine().services().physics;
  ASSERT_NE(physics, nullptr);
  const Vec3 eye = world().FindActive("PlayerCamera")->transform().position();
  for (const char* label : GetParam().labels) {
    const std::string path = std::string(GetParam().canvas) + "/" + label;
    const Transform& at = Object(path).transform();
    const Vec2 a = ScreenOf("PlayerCamera", at.position());
    const Vec2 b = ScreenOf("PlayerCamera", at.TransformPoint({100, 0, 0}));
    const float slant = std::atan2(std::fabs(b.y - a.y), std::fabs(b.x - a.x)) * 57.2958f;
    EXPECT_LT(slant, 15.0f) << path << " slants across the view";
    const Vec3 to = at.position() - eye;
    const auto hit = physics->Raycast(eye, to / to.length(), to.length(), LayerMask::Of({11}),
                                      QueryTriggers::Ignore);
    EXPECT_FALSE(hit) << path << " is behind " << (hit ? hit->object->path() : "");
  }
}

INSTANTIATE_TEST_SUITE_P(Desk, CabinLabels,
                         ::testing::Values(LabelCase{"Cabin/Console/SteerPlate",
                                                     "Cabin/Console/SteerLabels",
                                                     {"Forward", "Astern", "Port", "Starboard"}},
                                           LabelCase{"Cabin/Console/CameraPlate",
                                                     "Cabin/Console/CameraLabels",
                                                     {"PanLeft", "Shutter", "PanRight"}}),
                         [](const auto& info) {
                           return info.index == 0 ? std::string("Steering") : "Camera";
                         });

TEST_F(CabinRender, TheOxygenLampsLightTheLevelTheyShow) {
  LookAt("OxygenIndicator");
  const Image8 full = Shot(3);
  Object("Cabin/OxygenIndicator").GetComponent<OxIndicatorScript>()->DecreaseIndicator();
  const Image8 lower = Shot(3);
  Keep(full, "full");
  Keep(lower, "one-step-down");
  const Rgb topFull = MeanAround(full, PixelOf("Cabin/OxygenIndicator/L3").first,
                                 PixelOf("Cabin/OxygenIndicator/L3").second, 2);
  const Rgb topLower = MeanAround(lower, PixelOf("Cabin/OxygenIndicator/L3").first,
                                  PixelOf("Cabin/OxygenIndicator/L3").second, 2);
  const Rgb nextLower = MeanAround(lower, PixelOf("Cabin/OxygenIndicator/L2").first,
                                   PixelOf("Cabin/OxygenIndicator/L2").second, 2);
  EXPECT_GT(topFull.g, 100) << "full: the top lamp glows green";
  EXPECT_GT(topFull.g, 2 * topFull.r);
  EXPECT_LT(topLower.brightest(), 60) << "one step down: the top lamp is dark";
  EXPECT_GT(nextLower.r, 100) << "and the next one glows yellow";
  EXPECT_GT(nextLower.g, 90);
  EXPECT_GT(nextLower.r, 2 * nextLower.b);
}

// The wall's nav repeater seen from across the cabin at a slant, as a pilot glances at it from
// the terminal: its figures sit two millimetres in front of the glass, 2 km from the world's
// origin, and must not sink behind it. The same view with the glass taken away says how much
// of each figure there is to see, and the figures pushed just behind the glass show what a
// sunk figure looks like, so the bound is checked to tell the two apart.
TEST_F(CabinRender, TheRepeatersFiguresShowFromAcrossTheCabin) {
  world().FindActive("Player")->transform().setPosition({-1999.5f, 0.9f, 0.6f});
  LookAt("Cabin/Console/TurnLeft");
  auto greenAround = [](const Image8& img, std::pair<int, int> at) {
    int n = 0;
    for (int dy = -6; dy <= 6; ++dy)
      for (int dx = -14; dx <= 14; ++dx) {
        const Rgb p = PixelAt(img, at.first + dx, at.second + dy);
        if (p.g > 90 && p.g > p.r + 30) ++n;
      }
    return n;
  };
  const Image8 behindGlass = Shot(3);
  Object("Cabin/Console/NavRepeater/Glass").SetActive(false);
  const Image8 bare = Shot(3);
  Object("Cabin/Console/NavRepeater/Glass").SetActive(true);
  Transform& face = Object("Cabin/Console/NavRepeater/Face").transform();
  const Vec3 front = face.localPosition();
  face.setLocalPosition({front.x, front.y, -0.018f});  // the glass's back is at -0.019
  const Image8 sunk = Shot(3);
  face.setLocalPosition(front);
  Keep(behindGlass, "behind-glass");
  Keep(bare, "no-glass");
  Keep(sunk, "sunk");
  for (const char* figure : {"X", "Y", "Heading"}) {
    const auto at = PixelOf(std::string("Cabin/Console/NavRepeater/Face/") + figure);
    const int seen = greenAround(behindGlass, at), all = greenAround(bare, at);
    const int sunkSeen = greenAround(sunk, at);
    ASSERT_GT(all, 15) << figure << ": the view must show the figure at all";
    std::cout << figure << ": " << seen << " of " << all << " green pixels in front of the glass, "
              << sunkSeen << " behind it\n";
    // The glass darkens the glyphs' soft edges: on Mesa's software rasterizer 75 to 90 % of a
    // figure's pixels stay green through it (Y and Heading sit near 75 %, under the 8 in 10 this
    // once asked for), while a figure pushed behind the glass keeps none. Six in ten passes the
    // one and fails the other with room on both sides.
    EXPECT_GE(seen, all * 6 / 10) << figure << " sinks behind the glass";
    EXPECT_LT(sunkSeen, all * 6 / 10) << figure << ": the bound cannot tell a sunk figure";
  }
}

}  // namespace
}  // namespace hadal::test

// The survey chart's picture, drawn from the sea floor's own height samples: depth shading with
// a little relief light, contour lines every ContourStep metres (every fifth one bolder), a
// faint grid every GridStep world units, and the footprints of the rocks and growth the sub
// must steer around. What the chart shows is therefore where the obstacles really are.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/ui/UIGroup.h"

namespace hadal {

class Terrain;

// Pure pixel work, kept apart from the component so that tests can check it directly.
struct ChartPalette {
  Color deep{0.015f, 0.05f, 0.075f, 1};
  Color shallow{0.13f, 0.30f, 0.30f, 1};
  Color contour{0.45f, 0.80f, 0.72f, 1};
  Color grid{0.30f, 0.55f, 0.55f, 1};
  Color rock{0.62f, 0.22f, 0.12f, 1};
  Color growth{0.35f, 0.45f, 0.16f, 1};
  Color outline{0.95f, 0.55f, 0.30f, 1};
};

struct ChartSettings {
  int size = 512;         // pixels a side
  float contourStep = 4;  // metres of height between contour lines
  float gridStep = 50;    // world units between grid lines
  ChartPalette palette;
  // The sub's cruising depth (world y) and hull radius. With them the chart marks the floor
  // that rises into the hull's way as rock, and leaves off what lies wholly below or above it.
  bool hasHull = false;
  float hullDepth = 0;
  float hullRadius = 0;
};

// RGBA pixels, rows from the bottom (low z) up, for the terrain square.
std::vector<std::uint8_t> DrawSeaFloor(const Terrain& terrain, const ChartSettings& s);
// Paints the footprint (a slice at its centre height) of `o` and its active children that
// have a mesh onto `pixels`: deadly rock (layer 9) in the rock colour, anything else as growth.
// With a hull depth, only what reaches the hull's depth is painted.
void DrawObstacles(const SceneObject& o, const Terrain& terrain, const ChartSettings& s,
                   std::vector<std::uint8_t>& pixels);

class SeaChartScript : public Component {
  HADAL_COMPONENT(SeaChartScript)
 public:
  std::vector<Ref<SceneObject>> Obstacles;  // roots of what the chart marks
  int Resolution = 512;
  float ContourStep = 4;
  float GridStep = 50;
  float HullRadius = 1.5f;  // how far above and below "FakeSub"'s depth the chart looks

  // Draws the chart again (the map does so each time it opens, so cleared hazards vanish).
  void Redraw();
  int redrawCount() const { return redraws_; }

  void OnFirstFrame() override;
  void OnFrame() override;

  static void Declare(Declaration<SeaChartScript>& d);

 private:
  ChartSettings Settings() const;
  bool hasHull_ = false;
  float hullDepth_ = 0;
  std::vector<std::uint8_t> floor_;
  Ref<UIGroup> map_;
  bool wasOpen_ = false;
  int redraws_ = 0;
};

}  // namespace hadal

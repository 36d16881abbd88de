#include "game/mission/SeaChart.h"

#include <algorithm>
#include <cmath>

#include "game/common/FindByName.h"
#include "game/common/GameNames.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Terrain.h"
#include "platform/ui/Image.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(SeaChartScript);

namespace {

struct Rgb {
  float r, g, b;
};

Rgb Mix(Color a, Color b, float t) {
  return {LerpF(a.r, b.r, t), LerpF(a.g, b.g, t), LerpF(a.b, b.b, t)};
}
Rgb Over(Rgb under, Color c, float alpha) {
  return {LerpF(under.r, c.r, alpha), LerpF(under.g, c.g, alpha), LerpF(under.b, c.b, alpha)};
}

// The clamp is needed because relief shading can push a channel above 1, which would not fit a
// byte.
std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

// Rows follow each other, four bytes a pixel: in a picture 256 wide, (3, 2) starts at byte 2060.
// Nothing checks the range here, so callers must keep x and y within 0 to size - 1.
void Put(std::vector<std::uint8_t>& px, int size, int x, int y, Rgb c) {
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) *
      4;
  px[i] = Byte(c.r);
  px[i + 1] = Byte(c.g);
  px[i + 2] = Byte(c.b);
  px[i + 3] = 255;
}

Rgb Get(const std::vector<std::uint8_t>& px, int size, int x, int y) {
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) *
      4;
  return {px[i] / 255.0f, px[i + 1] / 255.0f, px[i + 2] / 255.0f};
}

}  // namespace

std::vector<std::uint8_t> DrawSeaFloor(const Terrain& terrain, const ChartSettings& s) {
  const int size = std::max(2, s.size);
  std::vector<std::uint8_t> px(static_cast<std::size_t>(size * size) * 4, 255);
  const std::vector<float>& h = terrain.samples();
  const int n = terrain.sampleCount();
  if (n < 2 || h.size() < static_cast<std::size_t>(n * n)) return px;
  const float span = terrain.size.x;
  const float metres = terrain.size.y;
  // Heights in metres above the floor's base on the pixel grid, one extra row and column for
  // the contour test. They come from the floor's own height look-up, the one physics collides
  // with, so the rock the chart marks is the rock the hull strikes.
  const Vec3 origin = terrain.position();
  std::vector<float> m(static_cast<std::size_t>((size + 1) * (size + 1)));
  for (int y = 0; y <= size; ++y)
    for (int x = 0; x <= size; ++x) {
      const Vec3 at{
          origin.x + (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * span, origin.y,
          origin.z + (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * terrain.size.z};
      m[static_cast<std::size_t>(y * (size + 1) + x)] = terrain.SampleHeight(at) - origin.y;
    }
  auto M = [&](int x, int y) { return m[static_cast<std::size_t>(y * (size + 1) + x)]; };
  const float step = s.contourStep > 0 ? s.contourStep : 1;
  const float worldPerPixel = span / static_cast<float>(size);
  const int gridEvery =
      s.gridStep > 0 ? std::max(1, static_cast<int>(std::lround(s.gridStep / worldPerPixel))) : 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float here = M(x, y);
      Rgb c = Mix(s.palette.deep, s.palette.shallow, metres > 0 ? Clamp01(here / metres) : 0);
      // Relief: light from the upper left of the chart.
      const float dx = M(x + 1, y) - here, dy = M(x, y + 1) - here;
      const float shade =
          Clamp(1.0f + (-dx + dy) * 0.9f / std::max(worldPerPixel, 1e-3f), 0.6f, 1.4f);
      c = {c.r * shade, c.g * shade, c.b * shade};
      if (gridEvery > 0 && (x % gridEvery == 0 || y % gridEvery == 0))
        c = Over(c, s.palette.grid, 0.35f);
      if (s.hasHull) {
        // Floor that stands into the hull's way: hatched rock, outlined where it begins.
        const float reach = s.hullDepth - s.hullRadius - terrain.position().y;
        if (here >= reach) {
          const bool hatch = (x + y) % 6 < 2;
          c = Over(c, s.palette.rock, hatch ? 0.55f : 0.8f);
        } else if (M(x + 1, y) >= reach || M(x, y + 1) >= reach ||
                   (x > 0 && M(x - 1, y) >= reach) || (y > 0 && M(x, y - 1) >= reach)) {
          c = Over(c, s.palette.outline, 0.9f);
        }
      }
      const int band = static_cast<int>(std::floor(here / step));
      const int right = static_cast<int>(std::floor(M(x + 1, y) / step));
      const int up = static_cast<int>(std::floor(M(x, y + 1) / step));
      if (band != right || band != up) {
        const bool index = std::max({band, right, up}) % 5 == 0;
        c = Over(c, s.palette.contour, index ? 0.9f : 0.45f);
      }
      Put(px, size, x, y, c);
    }
  return px;
}

void DrawObstacles(const SceneObject& o, const Terrain& terrain, const ChartSettings& s,
                   std::vector<std::uint8_t>& pixels) {
  if (!o.activeInHierarchy() || o.destroyed()) return;
  const int size = s.size;
  if (pixels.size() != static_cast<std::size_t>(size * size) * 4 || terrain.size.x <= 0) return;
  if (const MeshRenderer* mesh = o.GetComponent<MeshRenderer>(); mesh && mesh->mesh != "terrain") {
    const Transform& t = o.transform();
    const Vec3 centre = t.position();
    const Vec3 scale = t.lossyScale();
    const bool round = mesh->mesh == "sphere" || mesh->mesh == "cylinder";
    const bool deadly = o.layer() == LayerName::Deadly;
    const Vec3 corner = terrain.position();
    const float worldPerPixel = terrain.size.x / static_cast<float>(size);
    const float rim = 1.5f * worldPerPixel;  // the outline's width in world units
    // The footprint's bounds in pixels: the world box around the object's unit cube (a
    // cylinder's mesh is twice as tall).
    const float halfHeight = mesh->mesh == "cylinder" ? 1.0f : 0.5f;
    float minX = centre.x, maxX = centre.x, minZ = centre.z, maxZ = centre.z;
    float minY = centre.y, maxY = centre.y;
    for (int i = 0; i < 8; ++i) {
      const Vec3 c = t.TransformPoint(
          {i & 1 ? 0.5f : -0.5f, i & 2 ? halfHeight : -halfHeight, i & 4 ? 0.5f : -0.5f});
      minX = std::min(minX, c.x);
      maxX = std::max(maxX, c.x);
      minY = std::min(minY, c.y);
      maxY = std::max(maxY, c.y);
      minZ = std::min(minZ, c.z);
      maxZ = std::max(maxZ, c.z);
    }
    const bool reachesHull =
        !s.hasHull || (minY <= s.hullDepth + s.hullRadius && maxY >= s.hullDepth - s.hullRadius);
    // The slice the hull meets: at its depth when the chart knows it, else through the middle.
    const float sliceY = s.hasHull ? Clamp(s.hullDepth, minY, maxY) : centre.y;
    const int x0 = std::max(0, static_cast<int>((minX - rim - corner.x) / worldPerPixel));
    const int x1 = std::min(size - 1, static_cast<int>((maxX + rim - corner.x) / worldPerPixel));
    const int y0 = std::max(0, static_cast<int>((minZ - rim - corner.z) / worldPerPixel));
    const int y1 = std::min(size - 1, static_cast<int>((maxZ + rim - corner.z) / worldPerPixel));
    for (int y = y0; y <= (reachesHull ? y1 : y0 - 1); ++y)
      for (int x = x0; x <= x1; ++x) {
        const Vec3 w{corner.x + (static_cast<float>(x) + 0.5f) * worldPerPixel, sliceY,
                     corner.z + (static_cast<float>(y) + 0.5f) * worldPerPixel};
        const Vec3 l = t.InverseTransformPoint(w);
        if (std::fabs(l.y) > halfHeight) continue;  // a tilted piece's slice ends here
        // Distances outside the footprint in world units (negative inside).
        const float ex = std::fabs(l.x * scale.x) - 0.5f * std::fabs(scale.x);
        const float ez = std::fabs(l.z * scale.z) - 0.5f * std::fabs(scale.z);
        float outside;
        if (round) {
          const float r = std::sqrt(l.x * l.x + l.z * l.z);
          outside = (r - 0.5f) * std::max(std::fabs(scale.x), std::fabs(scale.z));
        } else {
          outside = std::max(ex, ez);
        }
        if (outside > rim) continue;
        const Rgb under = Get(pixels, size, x, y);
        if (outside > 0) {
          Put(pixels, size, x, y, Over(under, s.palette.outline, deadly ? 0.9f : 0.5f));
        } else if (deadly) {
          // Hatched rock: every fourth diagonal a little lighter.
          const bool hatch = (x + y) % 6 < 2;
          Put(pixels, size, x, y, Over(under, s.palette.rock, hatch ? 0.6f : 0.85f));
        } else {
          Put(pixels, size, x, y, Over(under, s.palette.growth, (x / 2 + y / 2) % 2 ? 0.8f : 0.5f));
        }
      }
  }
  for (const SceneObject* c : o.children()) DrawObstacles(*c, terrain, s, pixels);
}

void SeaChartScript::Declare(Declaration<SeaChartScript>& d) {
  d.field("Obstacles", &SeaChartScript::Obstacles)
      .field("Resolution", &SeaChartScript::Resolution)
      .field("ContourStep", &SeaChartScript::ContourStep)
      .field("GridStep", &SeaChartScript::GridStep)
      .field("HullRadius", &SeaChartScript::HullRadius)
      .operation("Redraw", &SeaChartScript::Redraw)
      .property<int>("redrawCount", [](const SeaChartScript& c) { return c.redrawCount(); });
}

ChartSettings SeaChartScript::Settings() const {
  ChartSettings s;
  // The lower bound also keeps the size above DrawSeaFloor's own minimum of 2, so both painters
  // agree on the picture's size.
  s.size = std::clamp(Resolution, 16, 2048);
  s.contourStep = ContourStep;
  s.gridStep = GridStep;
  s.hasHull = hasHull_;
  s.hullDepth = hullDepth_;
  s.hullRadius = HullRadius;
  return s;
}

void SeaChartScript::OnFirstFrame() {
  map_ = FindComponentIncludingInactive<UIGroup>(world(), ObjectName::MapCanvas);
  // The sub never changes depth: the chart is drawn for the depth it starts at.
  if (const SceneObject* sub = world().FindIncludingInactive(ObjectName::FakeSub)) {
    hasHull_ = true;
    hullDepth_ = sub->transform().position().y;
  }
  // The chart is a whole picture of the sea floor: it is drawn when the map first begins to
  // show, not while the dive starts. Without a map to wait for it is drawn now.
  if (!map_) Redraw();
}

void SeaChartScript::OnFrame() {
  const bool showing = map_ && map_->alpha > 0;
  const bool open = map_ && map_->alpha >= 1;
  // The first showing frame of a fade-in draws the chart, and reaching full alpha redraws it with
  // the obstacles as they then stand. If Redraw gave up for want of a terrain or an image, the
  // count stays 0 and it tries again each frame the map shows.
  if ((open && !wasOpen_) || (showing && redraws_ == 0)) Redraw();
  wasOpen_ = open;
}

void SeaChartScript::Redraw() {
  const Terrain* terrain = Terrain::Active(world());
  Image* image = object().GetComponent<Image>();
  if (!terrain || !image) return;
  const ChartSettings s = Settings();
  // The floor is drawn once and kept, so later changes to the terrain or to the contour and grid
  // steps do not reach it. Resolution must not change after that, because the kept pixels have the
  // first size.
  if (floor_.empty()) floor_ = DrawSeaFloor(*terrain, s);
  // Obstacles go onto a copy; painted into floor_ itself, they would leave their old places behind
  // when they move.
  std::vector<std::uint8_t> px = floor_;
  for (const Ref<SceneObject>& root : Obstacles)
    if (root) DrawObstacles(*root, *terrain, s, px);
  // An existing pixel texture is refilled in place; a new one is made only when the image has none
  // of that kind.
  if (image->texture && image->texture.kind() == TextureKind::Pixels)
    image->texture.SetPixels(s.size, s.size, std::move(px));
  else
    image->texture = Texture::FromPixels(s.size, s.size, std::move(px), "sea chart");
  ++redraws_;
}

}  // namespace hadal

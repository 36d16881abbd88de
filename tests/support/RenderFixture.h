// Render tests: a test engine made on a hidden window with the GL renderer, scenes given
// as text, and the frame read back as pixels. Each test saves what it looked at into
// render-out/ of the build folder, so a person can look at the same pictures.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/WindowedApp.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/ImageFile.h"
#include "platform/render/Camera.h"
#include "support/TestEngine.h"

namespace hadal::test {

struct Rgb {
  int r = 0, g = 0, b = 0;
  int brightest() const { return std::max({r, g, b}); }
};

inline Rgb PixelAt(const Image8& img, int x, int y) {
  const std::uint8_t* p = img.at(std::clamp(x, 0, img.width - 1), std::clamp(y, 0, img.height - 1));
  return {p[0], p[1], p[2]};
}

// The mean colour of a square around (x, y).
inline Rgb MeanAround(const Image8& img, int x, int y, int half) {
  long r = 0, g = 0, b = 0, n = 0;
  for (int yy = y - half; yy <= y + half; ++yy)
    for (int xx = x - half; xx <= x + half; ++xx) {
      const Rgb p = PixelAt(img, xx, yy);
      r += p.r;
      g += p.g;
      b += p.b;
      ++n;
    }
  return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

// How many pixels in a rectangle (x0, y0)-(x1, y1), bottom-left origin, are brighter than a
// threshold on any channel.
inline int BrightPixels(const Image8& img, int x0, int y0, int x1, int y1, int threshold) {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x)
      if (PixelAt(img, x, y).brightest() > threshold) ++n;
  return n;
}

// The mean absolute difference of two images of the same size, over all channels, and the
// largest single difference.
struct ImageDifference {
  double mean = 0;
  int largest = 0;
};

inline ImageDifference Compare(const Image8& a, const Image8& b) {
  ImageDifference d;
  if (a.rgba.size() != b.rgba.size()) return {255, 255};
  long long sum = 0;
  for (std::size_t i = 0; i < a.rgba.size(); ++i) {
    if (i % 4 == 3) continue;
    const int diff = std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i]));
    sum += diff;
    d.largest = std::max(d.largest, diff);
  }
  d.mean = static_cast<double>(sum) / static_cast<double>(a.rgba.size() / 4 * 3);
  return d;
}

class RenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  void SetUp() override { OpenWindow(kWidth, kHeight); }
  // An offscreen window of the test's own size (before any scene opens).
  void OpenWindow(int width, int height) {
    WindowOptions o;
    o.width = width;
    o.height = height;
    o.offscreen = true;
    app = &t.OpenWindow(o);
  }

  void Open(const std::string& json) { t.Open("Render", json); }
  World& world() { return t.world(); }
  // Renders `frames` frames and reads back what the window shows after the last one.
  Image8 Shot(int frames = 1) {
    for (int i = 0; i < frames; ++i) app->Frame(t.engine().options().frameTime);
    return app->renderer().Capture(t.world());
  }
  // Keeps a picture for people to look at: render-out/<suite>.<test>-<label>.png.
  void Keep(const Image8& img, const std::string& label) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    std::filesystem::create_directories(HADAL_RENDER_OUT_DIR);
    SavePng(std::string(HADAL_RENDER_OUT_DIR) + "/" + name + "-" + label + ".png", img);
  }
  // Where a world point lands in the frame, in pixels from the bottom-left corner.
  Vec2 ScreenOf(const std::string& camera, Vec3 world) {
    const Vec3 s = t.world().FindActive(camera)->GetComponent<Camera>()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }

  TestEngine t{TestEngine::WindowLater{}};
  WindowedApp* app = nullptr;  // owned by t
};

}  // namespace hadal::test

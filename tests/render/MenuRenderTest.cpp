// The real main menu and its settings page in the window: every text is drawn, and drawn
// inside its own element (nothing spills over a button's edge or off a row). Each text is
// drawn alone over the rest of the screen and compared with the screen without it; the pixels
// it changed must lie within its element's rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/app/WindowedApp.h"
#include "engine/core/WorldControl.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/ImageFile.h"
#include "engine/ui/UiLayout.h"
#include "game/core/AndroidMounter.h"
#include "game/frontend/MenuControllerScript.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextElement.h"
#include "support/TestEngine.h"

namespace hadal::test {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // bottom-left origin, inclusive-exclusive
};

class MenuRender : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.offscreen = true;
    app = &t.OpenWindow(o);
    WorldControl(t.world()).LoadSceneNow("Menu");
    Shot();
  }

  Image8 Shot() {
    app->Frame(t.engine().options().frameTime);
    return app->renderer().ReadFrame();
  }
  void Keep(const Image8& img, const std::string& label) {
    std::filesystem::create_directories(HADAL_RENDER_OUT_DIR);
    SavePng(std::string(HADAL_RENDER_OUT_DIR) + "/MenuRender-" + label + ".png", img);
  }

  // The visible texts under one root and the pixel boxes of their elements.
  std::vector<std::pair<TextElement*, PixelBox>> VisibleTexts(const std::string& root) {
    std::vector<std::pair<TextElement*, PixelBox>> out;
    for (const UiCanvasLayout& canvas : UiLayout::Build(t.world(), {kWidth, kHeight})) {
      if (canvas.canvas->isWorldSpace()) continue;
      for (const UiNode& n : canvas.nodes) {
        TextElement* text = n.object->GetComponent<TextElement>();
        if (!text || !text->enabled() || text->text.empty() || n.alpha < 0.99f) continue;
        if (n.object->path().rfind(root + "/", 0) != 0) continue;
        const UiRect r = n.rect;
        const Vec2 corners[4] = {n.toCanvas.Apply({r.x, r.y}),
                                 n.toCanvas.Apply({r.x + r.width, r.y}),
                                 n.toCanvas.Apply({r.x, r.y + r.height}),
                                 n.toCanvas.Apply({r.x + r.width, r.y + r.height})};
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Vec2& c : corners) {
          x0 = std::min(x0, c.x * canvas.scale);
          y0 = std::min(y0, c.y * canvas.scale);
          x1 = std::max(x1, c.x * canvas.scale);
          y1 = std::max(y1, c.y * canvas.scale);
        }
        out.push_back({text,
                       {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1) + 1,
                        static_cast<int>(y1) + 1}});
      }
    }
    return out;
  }

  // Draws each text alone and checks where its pixels went. Returns how many were checked.
  int CheckTextsInsideTheirElements(const std::string& root) {
    const auto texts = VisibleTexts(root);
    for (auto& [text, box] : texts) text->setEnabled(false);
    const Image8 without = Shot();
    int checked = 0;
    for (auto& [text, box] : texts) {
      text->setEnabled(true);
      const Image8 with = Shot();
      text->setEnabled(false);
      int inside = 0, outside = 0;
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
          const std::uint8_t* a = with.at(x, y);
          const std::uint8_t* b = without.at(x, y);
          const int diff =
              std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
          if (diff < 12) continue;
          // A pixel of slack for the glyphs' soft edges.
          const bool in = x >= box.x0 - 1 && x < box.x1 + 1 && y >= box.y0 - 1 && y < box.y1 + 1;
          (in ? inside : outside)++;
        }
      const std::string path = text->object().path();
      EXPECT_GT(inside, 20) << path << " (\"" << text->text << "\") draws nothing";
      EXPECT_EQ(outside, 0) << path << " (\"" << text->text << "\") spills out of its element";
      ++checked;
    }
    for (auto& [text, box] : texts) text->setEnabled(true);
    Keep(Shot(), root);
    return checked;
  }

  TestEngine t{TestEngine::WindowLater{}};
  WindowedApp* app = nullptr;  // owned by t
};

TEST_F(MenuRender, TheMainMenuDrawsEveryTextInsideItsElement) {
  EXPECT_GE(CheckTextsInsideTheirElements("MenuCanvas"), 10);
}

TEST_F(MenuRender, TheSettingsPageDrawsEveryTextInsideItsElement) {
  t.world().FindActive("MenuManager")->GetComponent<MenuControllerScript>()->PressSettings();
  Shot();
  EXPECT_GE(CheckTextsInsideTheirElements("SettingsCanvas"), 15);
}

}  // namespace
}  // namespace hadal::test

// A game scene of the test's own, reached the way the game reaches one: the boot's storage
// mount runs first (so saves have somewhere to go) and opens "Menu"; the test then opens
// "MainScene", which is the text it gave.
#pragma once

#include <string>

#include "game/core/AndroidMounter.h"
#include "support/TestEngine.h"

namespace hadal::test {

inline void BootThroughMount(TestEngine& t, const std::string& mainScene) {
  AndroidMounter::cachedProgress.clear();
  t.world().scenes().AddSceneText("Menu", R"({"objects": []})");
  t.world().scenes().AddSceneText("MainScene", mainScene);
  t.Open("BootTest",
         R"({"objects": [{"name": "Mount", "components": [{"type": "AndroidMounter"}]}]})");
  t.Step();  // the mount opens "Menu"
}

}  // namespace hadal::test

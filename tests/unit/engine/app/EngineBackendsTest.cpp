// The engine's backends are made once, before the world, from what the engine has made by then
// (the log, the data folder, the preference store), and serve every component for the whole
// run: a component keeps the service it was made with and never meets another.
#include <gtest/gtest.h>

#include "engine/audio/NullAudio.h"
#include "engine/core/WorldControl.h"
#include "engine/input/InputService.h"
#include "engine/physics/BulletPhysics.h"
#include "engine/render/NullRenderer.h"
#include "engine/services/HeadlessApplication.h"
#include "engine/ui/UiService.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/World.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// Notes the services it was made with.
class ServiceProbe : public Component {
  HADAL_COMPONENT(ServiceProbe)
 public:
  Services seen;
  static void Declare(Declaration<ServiceProbe>&) {}
  void OnCreate() override { seen = services(); }
};
HADAL_REGISTER_COMPONENT(ServiceProbe);

const char* kProbeScene = R"({"objects": [{"name": "Probe", "components": [
  {"type": "ServiceProbe"}]}]})";

TEST(EngineBackends, EachMakerRunsOnceBeforeTheWorldAndItsBackendServesTheWholeRun) {
  test::TempDir dir;
  int made = 0;
  IPhysics* physics = nullptr;
  NullRenderer* renderer = nullptr;
  EngineBackends backends;
  backends.physics = [&](const BackendContext& c) {
    ++made;
    // What a backend is made from is there already.
    EXPECT_NE(c.log, nullptr);
    EXPECT_EQ(c.services.log, c.log);
    EXPECT_NE(c.services.prefs, nullptr);
    EXPECT_EQ(c.dataDir, dir.path);
    auto p = std::make_unique<BulletPhysics>(c.services);
    physics = p.get();
    return p;
  };
  backends.renderer = [&](const BackendContext&) {
    ++made;
    auto r = std::make_unique<NullRenderer>(Vec2{640, 360});
    renderer = r.get();
    return r;
  };
  test::TestEngine t(1.0f / 60, dir.path, backends);
  EXPECT_EQ(made, 2);

  t.world().scenes().AddSceneText("Second", kProbeScene);
  t.Open("First", kProbeScene);
  const Services first = t.world().FindActive("Probe")->GetComponent<ServiceProbe>()->seen;
  t.Step(3);
  WorldControl(t.world()).LoadSceneNow("Second");
  t.Step(3);
  const Services second = t.world().FindActive("Probe")->GetComponent<ServiceProbe>()->seen;
  for (const Services& s : {first, second, t.engine().services()}) {
    EXPECT_EQ(s.physics, physics);
    EXPECT_EQ(s.renderer, renderer);
  }
  EXPECT_EQ(made, 2) << "a backend is never made again";
  // The engine drives the same objects by their backend interfaces: its frames drew on this one.
  EXPECT_EQ(t.engine().backends().physics, physics);
  EXPECT_EQ(t.engine().backends().renderer, renderer);
  EXPECT_EQ(renderer->lastFrame().frame, 6);
}

TEST(EngineBackends, WithoutMakersTheHeadlessOnesServe) {
  test::TestEngine t;
  const Services& s = t.engine().services();
  EXPECT_NE(dynamic_cast<HeadlessApplication*>(s.app), nullptr);
  EXPECT_NE(dynamic_cast<InputService*>(s.input), nullptr);
  EXPECT_NE(dynamic_cast<BulletPhysics*>(s.physics), nullptr);
  EXPECT_NE(dynamic_cast<NullAudio*>(s.audio), nullptr);
  EXPECT_NE(dynamic_cast<NullRenderer*>(s.renderer), nullptr);
  EXPECT_NE(dynamic_cast<UiService*>(s.ui), nullptr);
  const Diagnostics d = t.engine().diagnostics();
  EXPECT_NE(d.input, nullptr);
  EXPECT_NE(d.log, nullptr);
  EXPECT_NE(d.renderer, nullptr);
  EXPECT_NE(d.audio, nullptr);
}

TEST(EngineBackends, AMakerThatGivesNothingLeavesTheServiceOutForTheWholeRun) {
  EngineBackends backends;
  backends.renderer = [](const BackendContext&) { return std::unique_ptr<IRendererBackend>(); };
  test::TestEngine t(1.0f / 60, "", backends);
  t.Open("First", kProbeScene);
  t.Step(2);
  EXPECT_EQ(t.world().FindActive("Probe")->GetComponent<ServiceProbe>()->seen.renderer, nullptr);
  EXPECT_EQ(t.engine().services().renderer, nullptr);
  EXPECT_EQ(t.engine().backends().renderer, nullptr);
  EXPECT_EQ(t.engine().diagnostics().renderer, nullptr);
  EXPECT_NE(t.engine().services().audio, nullptr) << "the others are the headless ones";
}

}  // namespace
}  // namespace hadal

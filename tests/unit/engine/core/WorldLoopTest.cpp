// The frame loop's order of callbacks, physics steps per frame, routines and scene changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/ObjectDiagnostics.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// Checks the frame loop by having small components write down the callbacks they get and comparing
// that list with the expected order. Tracer pushes "label:callback" into the vector this pointer
// names; the WorldLoopTest fixture sets it for the length of a test, and while it is null Tracer
// logs nothing. WaitingRoutine keeps marks of its own, which show where a coroutine resumes
// between the frame step and the end of the frame. The remaining components disturb the loop from
// inside a callback by switching, destroying or throwing. Tests open scene text in an engine with
// a fixed frame length, usually 0.02 s, which gives one physics step a frame, and advance it with
// Step.
std::vector<std::string>* gTrace = nullptr;

class Tracer : public Component {
  HADAL_COMPONENT(Tracer)
 public:
  std::string label = "t";
  // Counted apart from the trace, because PhysicsStepsTest reads it without setting gTrace.
  int physicsSteps = 0;
  static void Declare(Declaration<Tracer>& d) { d.field("label", &Tracer::label); }
  void Log(const std::string& what) {
    if (gTrace) gTrace->push_back(label + ":" + what);
  }
  void OnCreate() override { Log("create"); }
  void OnEnable() override { Log("enable"); }
  void OnFirstFrame() override { Log("first"); }
  void OnFrame() override { Log("frame"); }
  void OnPhysicsStep() override {
    ++physicsSteps;
    Log("physics");
  }
  void OnEndOfFrame() override { Log("end"); }
  void OnDisable() override { Log("disable"); }
  void OnDestroy() override { Log("destroy"); }
};
HADAL_REGISTER_COMPONENT(Tracer);

class WaitingRoutine : public Component {
  HADAL_COMPONENT(WaitingRoutine)
 public:
  std::vector<std::string> marks;
  bool flag = false;
  static void Declare(Declaration<WaitingRoutine>&) {}
  // The routine runs at once up to its first wait, so "start" is marked before the same frame's
  // "frame1".
  void OnFirstFrame() override { StartRoutine(Run()); }
  void OnFrame() override {
    marks.push_back("frame" + std::to_string(world().time().frameCount()));
  }
  void OnEndOfFrame() override { marks.push_back("end"); }
  // Marks each resumption, mostly with the frame number, so a test can tell in which frame a wait
  // ended. The body uses the component's members after each wait, so it must not be resumed once
  // the component is gone.
  Routine Run() {
    marks.push_back("start");
    co_await NextFrame();
    marks.push_back("next" + std::to_string(world().time().frameCount()));
    // Half a second at the tests' 0.1 s frames is five frames: a wait begun in frame 2 ends in
    // frame 7.
    co_await WaitRealSeconds{0.5f};
    marks.push_back("real" + std::to_string(world().time().frameCount()));
    co_await WaitUntil{[this] { return flag; }};
    marks.push_back("until");
  }
};
HADAL_REGISTER_COMPONENT(WaitingRoutine);

// B starts inactive, so its Tracer gets no callback, not even creation, until a test activates it.
const char* kTwoTracers = R"({"objects": [
  {"name": "A", "components": [{"type": "Tracer", "label": "a"}]},
  {"name": "B", "active": false, "components": [{"type": "Tracer", "label": "b"}]}
]})";

class WorldLoopTest : public ::testing::Test {
 protected:
  void SetUp() override { gTrace = &trace; }
  // The engine is a local of the test body and is gone by now, so anything its components log
  // while going away still finds the vector alive.
  void TearDown() override { gTrace = nullptr; }
  std::vector<std::string> trace;
};

TEST_F(WorldLoopTest, CreationBeforeFirstFrameBeforeFrameBeforeEndOfFrame) {
  test::TestEngine t(0.02f);
  t.Open("Loop", kTwoTracers);
  // Creation and enabling belong to opening the scene. The first Step adds the first-frame call
  // and the regular steps.
  EXPECT_EQ(trace, (std::vector<std::string>{"a:create", "a:enable"}));
  trace.clear();
  t.Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"a:first", "a:physics", "a:frame", "a:end"}));
}

TEST_F(WorldLoopTest, ObjectActivatedLaterGetsCreationAndFirstFrameThen) {
  test::TestEngine t(0.02f);
  t.Open("Loop", kTwoTracers);
  t.Step();
  trace.clear();
  t.world().FindIncludingInactive("B")->SetActive(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"b:create", "b:enable"}));
  trace.clear();
  t.Step();
  // b's first frame comes before any physics step it gets.
  EXPECT_EQ(trace, (std::vector<std::string>{"b:first", "a:physics", "b:physics", "a:frame",
                                             "b:frame", "a:end", "b:end"}));
  trace.clear();
  t.world().FindIncludingInactive("B")->SetActive(false);
  // Disabling is reported inside SetActive, without waiting for a frame, and the component is not
  // destroyed by it.
  EXPECT_EQ(trace, (std::vector<std::string>{"b:disable"}));
}

struct PhysicsCase {
  float dt;
  float timeScale;
  int frames;
  // Total over all frames, not per frame.
  int expectedSteps;
};

class PhysicsStepsTest : public ::testing::TestWithParam<PhysicsCase> {};

TEST_P(PhysicsStepsTest, StepsFollowTheScaledFrameTime) {
  const PhysicsCase c = GetParam();
  test::TestEngine t(c.dt);
  t.Open("Loop", kTwoTracers);
  t.world().time().setTimeScale(c.timeScale);
  t.Step(c.frames);
  EXPECT_EQ(t.world().FindActive("A")->GetComponent<Tracer>()->physicsSteps, c.expectedSteps);
}

// A physics step is 0.02 s, and time left over is carried to the next frame. Two frames of 0.05 s
// make 0.1 s and so 5 steps, where dropping the rest would give 2 + 2. A frame of 1 s is cut to
// 1/3 s, which holds 16 whole steps.
INSTANTIATE_TEST_SUITE_P(Loop, PhysicsStepsTest,
                         ::testing::Values(PhysicsCase{1.0f / 60, 1, 6, 5},    // 0.1 s
                                           PhysicsCase{1.0f / 60, 1, 60, 50},  // 1 s
                                           PhysicsCase{0.05f, 1, 2, 5},        // 2.5 per frame
                                           PhysicsCase{1.0f, 1, 1, 16},        // capped at 1/3 s
                                           PhysicsCase{1.0f / 60, 0, 60, 0},   // frozen
                                           PhysicsCase{0.02f, 0.5f, 10, 5}));

TEST_F(WorldLoopTest, FrameTimeIsCappedAndScaled) {
  test::TestEngine t(1.0f);
  t.Open("Loop", kTwoTracers);
  // The cap comes before the scale: 1 s becomes 1/3 s and then 1/6 s. Scaling first would give 0.5
  // s, capped to 1/3 s.
  t.world().time().setTimeScale(0.5f);
  t.Step();
  EXPECT_FLOAT_EQ(t.world().time().unscaledDeltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(t.world().time().deltaTime(), 1.0f / 6.0f);
}

TEST_F(WorldLoopTest, RoutinesResumeAfterFrameStepsAndBeforeEndOfFrame) {
  test::TestEngine t(0.1f);
  t.Open("R", R"({"objects": [{"name": "R", "components": [{"type": "WaitingRoutine"}]}]})");
  auto* r = t.world().FindActive("R")->GetComponent<WaitingRoutine>();
  // NextFrame, awaited during frame 1, does not resume in that frame. In frame 2 the routine goes
  // on after the frame step and before the end of the frame.
  t.Step(2);
  EXPECT_EQ(r->marks,
            (std::vector<std::string>{"start", "frame1", "end", "frame2", "next2", "end"}));
  r->marks.clear();
  t.world().time().setTimeScale(0);  // real-time waits run on while the game is frozen
  // These are frames 3 to 7. The wait begun in frame 2 ends in the last of them, although scaled
  // time stands still.
  t.Step(5);
  EXPECT_EQ(r->marks.back(), "end");
  EXPECT_NE(std::find(r->marks.begin(), r->marks.end(), "real7"), r->marks.end());
  r->flag = true;
  t.Step();
  // Second from the back, since the end-of-frame mark follows it in the same frame.
  EXPECT_EQ(r->marks[r->marks.size() - 2], "until");
  EXPECT_EQ(ObjectDiagnostics::RoutineCount(*r), 0u);
}

TEST_F(WorldLoopTest, DestroyingTheOwnerStopsItsRoutines) {
  test::TestEngine t(0.1f);
  t.Open("R", R"({"objects": [{"name": "R", "components": [{"type": "WaitingRoutine"}]}]})");
  t.Step();
  SceneObject* o = t.world().FindActive("R");
  // The routine is suspended in NextFrame at this point, so the loop has a pending resumption to
  // drop. `o` must not be used after the next Step.
  t.world().Destroy(*o);
  t.Step(10);  // must neither resume nor leak (ASan)
  EXPECT_EQ(t.world().FindIncludingInactive("R"), nullptr);
}

TEST_F(WorldLoopTest, SceneChangeDestroysAllButPersistentObjects) {
  test::TestEngine t(0.02f);
  t.world().scenes().AddSceneText("Second", R"({"objects": [{"name": "C",
      "components": [{"type": "Tracer", "label": "c"}]}]})");
  t.Open("Loop", kTwoTracers);
  t.Step();
  // Only A is marked to survive. B, inactive and never created, has to go with its scene all the
  // same.
  t.world().DontDestroyOnLoad(*t.world().FindActive("A"));
  trace.clear();
  t.world().LoadScene("Second");
  EXPECT_EQ(t.world().activeSceneName(), "Loop");  // takes effect at the next frame
  t.Step();
  EXPECT_EQ(t.world().activeSceneName(), "Second");
  EXPECT_NE(t.world().FindActive("A"), nullptr);
  EXPECT_EQ(t.world().FindIncludingInactive("B"), nullptr);
  // Had A been taken down in the change, its disable would have been logged. The first entry being
  // C's creation shows that no Tracer logged anything before it.
  EXPECT_EQ(trace.front(), "c:create");
}

TEST_F(WorldLoopTest, BackgroundLoadWaitsForActivation) {
  test::TestEngine t(0.02f);
  t.world().scenes().AddSceneText("Second", R"({"objects": [{"name": "C"}]})");
  t.Open("Loop", kTwoTracers);
  auto load = t.world().LoadSceneAsync("Second");
  EXPECT_FLOAT_EQ(load->progress(), 0.0f);
  // However many frames pass, the load rests at 0.9 and the old scene stays active until
  // allowActivation is set. The next frame then finishes it.
  t.Step(3);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(t.world().activeSceneName(), "Loop");
  load->allowActivation = true;
  t.Step();
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(t.world().activeSceneName(), "Second");
}

// Enables (or disables) another component from its frame step, once.
class Switcher : public Component {
  HADAL_COMPONENT(Switcher)
 public:
  Component* target = nullptr;
  bool enable = true;
  static void Declare(Declaration<Switcher>&) {}
  void OnFrame() override {
    if (target) target->setEnabled(enable);
    // Cleared so that later frames do not switch the component again after the test has set it
    // otherwise.
    target = nullptr;
  }
};
HADAL_REGISTER_COMPONENT(Switcher);

// A class made from a declared one without a declaration of its own: it reports Switcher's
// type, which has no end-of-frame step, yet this one has.
class UndeclaredTracer : public Switcher {
 public:
  int ends = 0;
  void OnEndOfFrame() override { ++ends; }
};

TEST_F(WorldLoopTest, AComponentAddedToAnOlderObjectStepsInSceneOrder) {
  test::TestEngine t(0.02f);
  t.Open("Loop", kTwoTracers);
  t.world().FindIncludingInactive("B")->SetActive(true);
  t.Step();
  // AddComponent creates and enables the Tracer at once, still under its default label, so those
  // two entries are cleared away before the order is compared.
  auto& late = t.world().FindActive("A")->AddComponent<Tracer>();
  late.label = "a2";
  trace.clear();
  t.Step();
  // Added last, but on the oldest object: it steps after a and before b.
  EXPECT_EQ(trace,
            (std::vector<std::string>{"a2:first", "a:physics", "a2:physics", "b:physics", "a:frame",
                                      "a2:frame", "b:frame", "a:end", "a2:end", "b:end"}));
}

TEST_F(WorldLoopTest, EnablingLaterInTheSameStepRunsThatStepOnlyOnceStarted) {
  test::TestEngine t(0.02f);
  t.Open("Loop", R"({"objects": [
    {"name": "S", "components": [{"type": "Switcher"}]},
    {"name": "T", "components": [{"type": "Tracer", "label": "t"}]},
    {"name": "U", "components": [{"type": "Tracer", "label": "u", "enabled": false}]}
  ]})");
  auto* s = t.world().FindActive("S")->GetComponent<Switcher>();
  auto* tracer = t.world().FindActive("T")->GetComponent<Tracer>();
  auto* never = t.world().FindActive("U")->GetComponent<Tracer>();
  t.Step();
  // T has had its first frame before it is switched off. S stands earlier in the scene and enables
  // it during the frame step, so T still gets that frame step but has missed the physics step,
  // which ran before.
  tracer->setEnabled(false);
  s->target = tracer;  // started, disabled, enabled again by an earlier frame step
  trace.clear();
  t.Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"t:enable", "t:frame", "t:end"}));

  s->target = never;  // enabled for the first time during a frame step: starts next frame
  trace.clear();
  t.Step();
  // There is no "u:create" here because creation needs only an active object and came with the
  // scene. "u:frame" is absent because a component gets no frame step before its first-frame call,
  // which comes in the next frame.
  EXPECT_EQ(trace, (std::vector<std::string>{"t:physics", "u:enable", "t:frame", "t:end"}));
  trace.clear();
  t.Step();
  EXPECT_EQ(trace.front(), "u:first");
  EXPECT_NE(std::find(trace.begin(), trace.end(), "u:frame"), trace.end());
}

TEST_F(WorldLoopTest, DisabledBeforeItsFirstFrameItStartsWhenEnabledAgain) {
  test::TestEngine t(0.02f);
  t.Open("Loop", kTwoTracers);
  auto* a = t.world().FindActive("A")->GetComponent<Tracer>();
  a->setEnabled(false);
  // Frames that pass while it is disabled must not use up its first-frame call.
  t.Step(3);
  a->setEnabled(true);
  trace.clear();
  t.Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"a:first", "a:physics", "a:frame", "a:end"}));
}

TEST_F(WorldLoopTest, AnUndeclaredSubclassStillGetsTheStepsItHas) {
  test::TestEngine t(0.02f);
  t.Open("Loop", kTwoTracers);
  // Handed over as a ready-made object, since the class has no declaration of its own. The cast is
  // valid because the returned component is the very object passed in.
  auto& u = static_cast<UndeclaredTracer&>(
      t.world().FindActive("A")->AddComponent(std::make_unique<UndeclaredTracer>()));
  t.Step(2);
  // One call a frame. A loop that chose its steps by the reported type alone, which is Switcher's,
  // would leave this at 0.
  EXPECT_EQ(u.ends, 2);
}

TEST_F(WorldLoopTest, AnOwnerWhoseRoutinesEndedResumesTheNextOneItStarts) {
  test::TestEngine t(0.1f);
  t.Open("R", R"({"objects": [{"name": "R", "components": [{"type": "WaitingRoutine"}]}]})");
  auto* r = t.world().FindActive("R")->GetComponent<WaitingRoutine>();
  r->flag = true;
  // With the flag already set, ten frames are enough for every wait: the real-time one ends in
  // frame 7 and the last one soon after.
  t.Step(10);
  ASSERT_EQ(ObjectDiagnostics::RoutineCount(*r), 0u);
  r->marks.clear();
  // Started between frames 10 and 11, so "start" comes before any frame mark and NextFrame resumes
  // in frame 11 already. Frame 12 has no routine mark because the half-second wait is running.
  r->StartRoutine(r->Run());
  t.Step(2);
  EXPECT_EQ(r->marks,
            (std::vector<std::string>{"start", "frame11", "next11", "end", "frame12", "end"}));
}

TEST_F(WorldLoopTest, ComponentsDestroyedMidFrameAreNeitherSteppedNorKept) {
  test::TestEngine t(0.02f);
  t.Open("Loop", kTwoTracers);
  SceneObject& a = *t.world().FindActive("A");
  auto& extra = a.AddComponent<Tracer>();
  extra.label = "x";
  t.Step();
  // From the next Step on `extra` is a dangling reference, so the checks go by label and by the
  // number of components left.
  t.world().Destroy(extra);
  trace.clear();
  t.Step();
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "x:frame"), 0);
  EXPECT_EQ(a.components().size(), 1u);
  t.world().Destroy(a);
  t.Step(3);  // ASan: nothing the loop walks points at a freed component
  EXPECT_EQ(t.world().FindIncludingInactive("A"), nullptr);
}

// Destroys, when it is destroyed itself, another object or the component before it on its own
// object, as a door that takes its lock with it would.
class TakesAlong : public Component {
  HADAL_COMPONENT(TakesAlong)
 public:
  // Name of the object to take along. Empty means the first component on this one's own object.
  std::string other;
  static void Declare(Declaration<TakesAlong>& d) { d.field("other", &TakesAlong::other); }
  void OnDestroy() override {
    if (!other.empty()) {
      world().Destroy(*world().FindIncludingInactive(other));
    } else {
      // The first component must be another one than this, which holds in the third scene below,
      // where the Tracer comes first.
      world().Destroy(*object().components().front());
    }
  }
};
HADAL_REGISTER_COMPONENT(TakesAlong);

// The three scenes put the victim after, before and on the same object as the one that destroys
// it, so the clean-up must cope with new work wherever it has got to.
TEST_F(WorldLoopTest, WhatADestroyStepDestroysStillGetsItsOwnSteps) {
  struct Case {
    const char* name;
    const char* scene;
  } cases[] = {
      {"another object, later in the scene", R"({"objects": [
        {"name": "A", "components": [{"type": "TakesAlong", "other": "B"}]},
        {"name": "B", "components": [{"type": "Tracer", "label": "b"}]}]})"},
      {"another object, earlier in the scene", R"({"objects": [
        {"name": "B", "components": [{"type": "Tracer", "label": "b"}]},
        {"name": "A", "components": [{"type": "TakesAlong", "other": "B"}]}]})"},
      {"a component before it on its own object", R"({"objects": [
        {"name": "A", "components": [{"type": "Tracer", "label": "b"}, {"type": "TakesAlong"}]}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestEngine t(0.02f);
    t.Open("Loop", c.scene);
    t.Step();
    SceneObject& a = *t.world().FindActive("A");
    // The third case destroys only the TakesAlong component. Destroying the whole object would
    // take the Tracer down anyway and prove nothing about the callback.
    if (std::string(c.name).starts_with("a component"))
      t.world().Destroy(*a.components().back());
    else
      t.world().Destroy(a);
    trace.clear();
    t.Step();  // the clean-up at the end of this frame runs both destroy steps
    EXPECT_NE(std::find(trace.begin(), trace.end(), "b:disable"), trace.end());
    EXPECT_NE(std::find(trace.begin(), trace.end(), "b:destroy"), trace.end());
    trace.clear();
    t.Step();
    // A further frame must bring nothing, so the victim is neither stepped nor destroyed twice.
    // The front entry is read only when the check fails, and then there is one.
    EXPECT_TRUE(trace.empty()) << trace.front();
  }
}

// Not registered, as it is added from code only and no scene text names it.
class Thrower : public Component {
  HADAL_COMPONENT(Thrower)
 public:
  static void Declare(Declaration<Thrower>&) {}
  void OnFrame() override { throw std::runtime_error("boom"); }
};

TEST_F(WorldLoopTest, AnErrorInACallbackIsLoggedAndTheFrameGoesOn) {
  test::TestEngine t(0.02f);
  t.Open("Loop", kTwoTracers);
  t.world().FindActive("A")->AddComponent<Thrower>();
  trace.clear();
  t.Step();
  // The throw comes in the frame step, after A's own, yet the end-of-frame step still runs. One
  // Step means one throw, hence exactly one logged error.
  EXPECT_EQ(trace.back(), "a:end");
  const auto logged = t.Logged();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("boom"), std::string::npos);
}

}  // namespace
}  // namespace hadal

// The console language on a headless engine: every command, targets and paths, answers as
// JSON lines, errors that do not stop a script.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/console/Commands.h"
#include "engine/console/Console.h"
#include "engine/services/FilePreferenceStore.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/TextElement.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// Counts frames and what the input player reports, and offers operations to call.
class ConsoleProbe : public Component {
  HADAL_COMPONENT(ConsoleProbe)
 public:
  // Counts the frames this component has run, so it stays 0 on an object that is still inactive.
  int frames = 0;
  float speed = 1;
  // Together with `lines` and `partner` this gives paths a reference to step through: a single
  // component, a list picked by index, and a whole object.
  Ref<TextElement> readout;
  std::vector<Ref<TextElement>> lines;
  Ref<SceneObject> partner;
  int pressedFrames = 0, heldFrames = 0, releasedFrames = 0;
  float throttle = 0;
  // One value for the whole class, which therefore outlives a test. The fixture's destructor puts
  // it back to 5.
  static inline int shared = 5;

  // Samples the input once per frame, so one stepped frame adds at most one to each counter. A
  // test must step at least one frame after changing the input before the probe can show it.
  void OnFrame() override {
    ++frames;
    const IInputPlayer& p = services().input->GetPlayer(0);
    if (p.GetButtonDown("ConsoleJump")) ++pressedFrames;
    if (p.GetButton("ConsoleJump")) ++heldFrames;
    if (p.GetButtonUp("ConsoleJump")) ++releasedFrames;
    throttle = p.GetAxis("ConsoleThrottle");
  }
  int Add(int a, int b) { return a + b; }
  // Only y is used, cut to a whole number: "depth" with [1, 300, 2] gives "depth:300". That shows
  // the vector arrived as one argument.
  std::string Join(std::string a, Vec3 v) {
    return a + ":" + std::to_string(static_cast<int>(v.y));
  }
  void Ping() { services().log->Write(LogLevel::Info, "ping from " + object().name()); }
  void Quit() { services().app->Quit(); }
  // Throws so that a test can check that an exception from an operation becomes an error answer
  // and does not end the console.
  void Fail() { throw std::runtime_error("the hatch is jammed"); }

  // The names given here are the ones console lines use after `ConsoleProbe.`, both in paths and
  // in calls. `shared` goes through classField because it belongs to the class and not to an
  // instance.
  static void Declare(Declaration<ConsoleProbe>& d) {
    d.field("frames", &ConsoleProbe::frames)
        .field("speed", &ConsoleProbe::speed)
        .field("readout", &ConsoleProbe::readout)
        .field("lines", &ConsoleProbe::lines)
        .field("partner", &ConsoleProbe::partner)
        .field("pressedFrames", &ConsoleProbe::pressedFrames)
        .field("heldFrames", &ConsoleProbe::heldFrames)
        .field("releasedFrames", &ConsoleProbe::releasedFrames)
        .field("throttle", &ConsoleProbe::throttle)
        .classField("shared", &ConsoleProbe::shared)
        .operation("Add", &ConsoleProbe::Add)
        .operation("Join", &ConsoleProbe::Join)
        .operation("Ping", &ConsoleProbe::Ping)
        .operation("Quit", &ConsoleProbe::Quit)
        .operation("Fail", &ConsoleProbe::Fail);
  }
};
HADAL_REGISTER_COMPONENT(ConsoleProbe);

// Two objects carry the probe. Cabin/Sub is active and is the one `@ConsoleProbe` finds at first,
// while Hidden is inactive and has speed 9, so a test can tell from the speed which of them
// answered. The references are written as object paths, and XText and YText hold different texts
// for the same reason.
const char* kConsoleScene = R"({"objects": [
  {"name": "Cabin", "children": [
    {"name": "Panel", "children": [
      {"name": "XText", "components": [{"type": "TextElement", "text": "000.00"}]},
      {"name": "YText", "components": [{"type": "TextElement", "text": "111.00"}]}]},
    {"name": "Sub", "tag": "Player", "layer": 3, "position": [1, 2, 3],
     "components": [{"type": "ConsoleProbe", "readout": "Cabin/Panel/XText",
                     "lines": ["Cabin/Panel/XText", "Cabin/Panel/YText"],
                     "partner": "Cabin/Panel"}]}]},
  {"name": "Hidden", "active": false, "components": [{"type": "ConsoleProbe", "speed": 9}]}
]})";

class ConsoleTest : public ::testing::Test {
 protected:
  ConsoleTest() {
    // Makes the second scene known by name without loading it. Its object Elsewhere cannot be
    // found until a test loads ConsoleSecond.
    t.world().scenes().AddSceneText("ConsoleSecond", R"({"objects": [{"name": "Elsewhere"}]})");
    // The probe's actions are driven only by the console; no bindings file knows them.
    t.input().DeclareScriptOnlyAction("ConsoleJump");
    t.input().DeclareScriptOnlyAction("ConsoleThrottle");
    t.Open("Console", kConsoleScene);
    t.Logged();
  }
  // The set cases write 12 into the class field, and the get cases expect 5, so the value must not
  // leak into the next test of the same process.
  ~ConsoleTest() override { ConsoleProbe::shared = 5; }
  // Runs one line and returns its answer.
  Value Run(const std::string& line) {
    // `out` keeps the answers of the whole test, so the length before the call marks where this
    // line's answer begins.
    const std::size_t before = out.str().size();
    console.Execute(line);
    const std::string answer = out.str().substr(before);
    // Exactly one newline is the rule for each command: no output at all and a second line both
    // fail here. A blank or comment line must therefore not go through Run.
    EXPECT_EQ(std::count(answer.begin(), answer.end(), '\n'), 1) << "not one line: " << answer;
    return ParseJson(answer);
  }
  // The answer's "value" member.
  Value Get(const std::string& line) {
    const Value a = Run(line);
    EXPECT_EQ(a.find("error"), nullptr) << ToJson(a);
    // Copies the member, because `a` ends with this function. An answer without a value yields a
    // default Value, after the check above has already reported any error.
    return a.find("value") ? *a.find("value") : Value();
  }
  // Looks the probe up again on each call. Cabin/Sub must exist and be active, since neither
  // pointer is checked; do not use this after loading another scene or switching Cabin off.
  ConsoleProbe& Probe() { return *t.world().FindActive("Cabin/Sub")->GetComponent<ConsoleProbe>(); }

  // Must stay declared before `console`, as must `out`: the console is built from both, and
  // members are constructed in order of declaration and destroyed in reverse.
  test::TestEngine t;
  std::ostringstream out;
  Console console{t.engine(), out};
};

// ---- get: targets and paths
// -----------------------------------------------------------------------

struct GetCase {
  const char* line;
  const char* answer;  // the whole JSON answer
};

// GoogleTest finds this overload through the namespace of the type and prints the console line as
// the parameter, where it would otherwise dump the struct's bytes.
void PrintTo(const GetCase& c, std::ostream* os) {
  *os << c.line;
}

class ConsoleGetTest : public ConsoleTest, public ::testing::WithParamInterface<GetCase> {};

TEST_P(ConsoleGetTest, AnswersWithOneJsonLine) {
  // The expected text is parsed and written out again, so its spacing does not matter. Number
  // kinds do matter, as a float is written as 24.0 and a whole number as 5.
  EXPECT_EQ(ToJson(Run(GetParam().line)), ToJson(ParseJson(GetParam().answer)));
  EXPECT_FALSE(console.failed());
}

// The cases reach one value by several roads: a full path, a bare name, or `@Type` for an active
// object with that component. List steps count from zero, so lines.1.text is YText's "111.00". A
// reference at the end of a path reads as the path of its object, as lines.0 does, while a further
// step goes into what it points at. Hidden can be named although it is inactive. The last two
// cases cover a trailing comment and loose whitespace.
INSTANTIATE_TEST_SUITE_P(
    Console, ConsoleGetTest,
    ::testing::Values(
        GetCase{"get Cabin/Panel/XText TextElement.text", R"({"cmd": "get", "value": "000.00"})"},
        GetCase{"get XText TextElement.text", R"({"cmd": "get", "value": "000.00"})"},
        GetCase{"get @ConsoleProbe ConsoleProbe.readout.text",
                R"({"cmd": "get", "value": "000.00"})"},
        GetCase{"get @ConsoleProbe ConsoleProbe.lines.1.text",
                R"({"cmd": "get", "value": "111.00"})"},
        GetCase{"get @ConsoleProbe ConsoleProbe.lines.0",
                R"({"cmd": "get", "value": "Cabin/Panel/XText"})"},
        GetCase{"get @ConsoleProbe ConsoleProbe.partner.name",
                R"({"cmd": "get", "value": "Panel"})"},
        GetCase{"get @ConsoleProbe ConsoleProbe.readout.fontSize",
                R"({"cmd": "get", "value": 24.0})"},
        GetCase{"get @ConsoleProbe ConsoleProbe.shared", R"({"cmd": "get", "value": 5})"},
        GetCase{"get Hidden ConsoleProbe.shared", R"({"cmd": "get", "value": 5})"},
        GetCase{"get Hidden ConsoleProbe.speed", R"({"cmd": "get", "value": 9.0})"},
        GetCase{"get Hidden active", R"({"cmd": "get", "value": false})"},
        GetCase{"get Cabin/Sub transform.position", R"({"cmd": "get", "value": [1.0, 2.0, 3.0]})"},
        GetCase{"get Cabin/Sub transform.localEulerAngles",
                R"({"cmd": "get", "value": [0.0, 0.0, 0.0]})"},
        GetCase{"get Sub name", R"({"cmd": "get", "value": "Sub"})"},
        GetCase{"get Sub tag", R"({"cmd": "get", "value": "Player"})"},
        GetCase{"get Sub layer", R"({"cmd": "get", "value": 3})"},
        GetCase{"get Sub active", R"({"cmd": "get", "value": true})"},
        GetCase{"get Sub path", R"({"cmd": "get", "value": "Cabin/Sub"})"},
        GetCase{"get @TextElement TextElement.color",
                R"({"cmd": "get", "value": [1.0, 1.0, 1.0, 1.0]})"},
        GetCase{"get Sub tag   # a comment after the command",
                R"({"cmd": "get", "value": "Player"})"},
        GetCase{"  get\tSub   layer  ", R"({"cmd": "get", "value": 3})"}));

// ---- set
// ---------------------------------------------------------------------------------------------

struct SetCase {
  const char* set;
  // Often takes another road than `set` does, so the test proves that the target itself changed
  // and not just what the same path reads back.
  const char* get;
  const char* value;  // what the get reads afterwards
};

void PrintTo(const SetCase& c, std::ostream* os) {
  *os << c.set;
}

// A fixture of its own for each case, so a write in one case does not reach the scene of the next.
class ConsoleSetTest : public ConsoleTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(ConsoleSetTest, WritesThroughThePath) {
  const SetCase& c = GetParam();
  const Value answer = Run(c.set);
  // Checked apart from the value, so a refused write shows its own error text before the
  // comparison fails.
  EXPECT_EQ(answer.find("error"), nullptr) << ToJson(answer);
  EXPECT_EQ(ToJson(Get(c.get)), ToJson(ParseJson(c.value)));
}

// Writing to lines.1.text must show on YText itself, and pointing readout at YText must make
// readout.text read "111.00". The class field is written through Hidden and read through the
// active probe. A `#` inside quotes is text and not a comment. A colour given as three numbers
// gets 1.0 as its fourth.
INSTANTIATE_TEST_SUITE_P(
    Console, ConsoleSetTest,
    ::testing::Values(
        SetCase{R"(set Cabin/Panel/XText TextElement.text "012.50")",
                "get Cabin/Panel/XText TextElement.text", R"("012.50")"},
        SetCase{R"(set @ConsoleProbe ConsoleProbe.lines.1.text "A B  C")",
                "get Cabin/Panel/YText TextElement.text", R"("A B  C")"},
        SetCase{R"(set @ConsoleProbe ConsoleProbe.readout.text "a#b")",
                "get XText TextElement.text", R"("a#b")"},
        SetCase{"set @ConsoleProbe ConsoleProbe.readout Cabin/Panel/YText",
                "get @ConsoleProbe ConsoleProbe.readout.text", R"("111.00")"},
        SetCase{"set @ConsoleProbe ConsoleProbe.speed 2.5", "get Sub ConsoleProbe.speed", "2.5"},
        SetCase{"set Hidden ConsoleProbe.shared 12", "get @ConsoleProbe ConsoleProbe.shared", "12"},
        SetCase{"set Sub transform.position [4, 5, 6]", "get Sub transform.position",
                "[4.0, 5.0, 6.0]"},
        SetCase{"set Sub tag Enemy", "get Sub tag", R"("Enemy")"},
        SetCase{"set Sub layer 31", "get Sub layer", "31"},
        SetCase{"set Hidden active true", "get Hidden active", "true"},
        SetCase{"set XText TextElement.color [0, 0.5, 1]", "get XText TextElement.color",
                "[0.0, 0.5, 1.0, 1.0]"}));

TEST_F(ConsoleTest, EulerAnglesAreSetAndReportedInTheRange) {
  // Minus ten degrees comes back as 350, since -10 + 360 = 350. The check has a tolerance because
  // the angle need not return exactly as it was set.
  Run("set Sub transform.localEulerAngles [0, -10, 0]");
  const Value e = Get("get Sub transform.localEulerAngles");
  EXPECT_NEAR(e.asArray()[1].asDouble(), 350.0, 1e-3);
  // The trailing 0.01 is the tolerance of `~=`. The presence of "ok" is what is tested here.
  EXPECT_EQ(Run("expect Sub transform.localEulerAngles ~= [0, 350, 0] 0.01").find("ok") != nullptr,
            true);
  EXPECT_FALSE(console.failed());
}

TEST_F(ConsoleTest, ActivatingAnObjectRunsItsCreationSteps) {
  Run("set Hidden active true");
  // The probe on Hidden has not run a frame before this, so two steps give exactly 2. A larger
  // count would mean that it had been running while inactive, or that the activation itself had
  // stepped a frame.
  Run("step 2");
  EXPECT_EQ(Get("get Hidden ConsoleProbe.frames"), Value(2));
}

// ---- Errors
// --------------------------------------------------------------------------------------------

struct ErrorCase {
  // A std::string and not a pointer, because one case builds its line at run time from 50000
  // brackets.
  std::string line;
  const char* message;  // part of the "error" text
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
  *os << c.line;
}

class ConsoleErrorTest : public ConsoleTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ConsoleErrorTest, AnswersWithAnErrorLine) {
  const ErrorCase& c = GetParam();
  Run("scene");  // the error line carries its own line number
  const Value a = Run(c.line);
  ASSERT_NE(a.find("error"), nullptr) << ToJson(a);
  // A substring search, so a case needs to name only the part of the message that matters.
  EXPECT_NE(a.find("error")->asString().find(c.message), std::string::npos) << ToJson(a);
  EXPECT_EQ(*a.find("line"), Value(2));
  EXPECT_TRUE(console.failed());
  // The console goes on.
  EXPECT_EQ(Get("get Sub tag"), Value("Player"));
}

// Some cases fail for a less obvious reason. Elsewhere belongs to a scene that is not loaded. The
// frame limit is 36000, so 36001 is the first count refused, and 2147483647 must be refused
// without being run. The line of 50000 brackets must end in an error about nesting depth. In the
// line with raw bytes, the valid pair c3 a4 is kept, while the stray ff and the cut-off c3 each
// become the replacement character ef bf bd, which keeps the answer valid UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Console, ConsoleErrorTest,
    ::testing::Values(
        ErrorCase{"jump", "unknown command \"jump\""}, ErrorCase{"get", "usage: get TARGET PATH"},
        ErrorCase{"get Sub", "usage: get TARGET PATH"},
        ErrorCase{"get Nowhere TextElement.text", "no object \"Nowhere\""},
        ErrorCase{"get @NoSuchType x", "unknown component type \"NoSuchType\""},
        ErrorCase{"get Sub Nope.text", "has no component or member \"Nope\""},
        ErrorCase{"get XText TextElement.nope", "has no member \"nope\""},
        ErrorCase{"get @ConsoleProbe ConsoleProbe.lines.5.text", "out of range"},
        ErrorCase{"get @ConsoleProbe ConsoleProbe..speed", "empty step"},
        ErrorCase{"get Elsewhere name", "no object \"Elsewhere\""},
        ErrorCase{R"(set XText TextElement.fontSize "big")", "expected a number"},
        ErrorCase{"set Sub layer 40", "0-31"},
        ErrorCase{"set Sub transform [0, 0, 0]", "transform.position"},
        ErrorCase{"get Sub transform.position.y", "has no member \"y\""},  // read it whole
        ErrorCase{"set @ConsoleProbe ConsoleProbe.readout Nowhere", "no object \"Nowhere\""},
        ErrorCase{"set @ConsoleProbe ConsoleProbe.readout Cabin/Sub", "has no TextElement"},
        ErrorCase{"call @ConsoleProbe ConsoleProbe.Nope", "has no operation \"Nope\""},
        ErrorCase{"call @ConsoleProbe ConsoleProbe.Add 1", "expects 2 argument(s), got 1"},
        ErrorCase{R"(call @ConsoleProbe ConsoleProbe.Add "a" 1)", "expected a whole number"},
        ErrorCase{"call @ConsoleProbe Add 1 2", "Component.Operation"},
        ErrorCase{"call Sub transform.Rotate 1", "is not a component"},
        ErrorCase{"call @ConsoleProbe ConsoleProbe.Fail", "the hatch is jammed"},
        ErrorCase{R"(expect XText TextElement.text == "999")", R"(got "000.00")"},
        ErrorCase{"expect Sub layer != 3", "got 3"}, ErrorCase{"expect Sub layer > 3", "got 3"},
        ErrorCase{R"(expect Sub layer < "a")", "compares numbers or strings only"},
        ErrorCase{"expect Sub layer =~ 3", "unknown comparison \"=~\""},
        ErrorCase{"expect Sub transform.position ~= [1, 2, 3.5] 0.1", "got [1.0,2.0,3.0]"},
        ErrorCase{"expect Sub layer ==", "usage: expect"},
        ErrorCase{"wait Sub ConsoleProbe.frames > 1000 3", "waited 3 frames"},
        ErrorCase{"wait Sub ConsoleProbe.frames > 1 x", "MAXFRAMES must be a whole number"},
        ErrorCase{"wait Nowhere name == x 2", "no object \"Nowhere\""},
        ErrorCase{"step x", "N must be a whole number, got \"x\""},
        ErrorCase{"step -1", "N must be a whole number"},
        ErrorCase{"step 2147483647", "N may be at most 36000 frames"},
        ErrorCase{"step 36001", "N may be at most 36000 frames"},
        ErrorCase{"hold ConsoleJump 2147483647", "N may be at most 36000 frames"},
        ErrorCase{"wait Sub ConsoleProbe.frames > 1000 2147483647",
                  "MAXFRAMES may be at most 36000 frames"},
        ErrorCase{"set Sub tag " + std::string(50000, '['), "nested deeper than"},
        ErrorCase{R"(set Sub tag {"count": 1, "count": 2})", "the key \"count\" appears twice"},
        ErrorCase{"jump\xc3\xa4\xff\xc3",
                  "unknown command \"jump\xc3\xa4\xef\xbf\xbd\xef\xbf\xbd\""},
        ErrorCase{"hold ConsoleJump", "usage: hold ACTION N"},
        ErrorCase{"axis ConsoleThrottle full", "an axis value is a number"},
        ErrorCase{"load NoSuchScene", "no scene named \"NoSuchScene\""},
        ErrorCase{"find NoSuchType", "unknown component type"},
        ErrorCase{"prefs frob key", "usage: prefs get KEY [is VALUE] | prefs set KEY VALUE"},
        ErrorCase{"prefs set key", "usage: prefs get KEY [is VALUE] | prefs set KEY VALUE"},
        ErrorCase{"prefs get key was 1", "usage: prefs get"},
        ErrorCase{R"(prefs get nokey is "x")", R"(prefs nokey is null, not "x")"},
        ErrorCase{"help jump", "unknown command \"jump\""}, ErrorCase{"scene now", "usage: scene"},
        ErrorCase{"plays", "usage: plays TARGET [is N]"},
        ErrorCase{"plays Sub was 1", "usage: plays TARGET [is N]"},
        ErrorCase{"plays Nowhere", "no object \"Nowhere\""},
        ErrorCase{"plays Sub", "\"Cabin/Sub\" has no AudioSource"}));

TEST_F(ConsoleTest, LoadingABrokenSceneIsAnError) {
  // The misspelt key is what breaks the scene. Adding the text raises nothing here; the error
  // comes with the load.
  t.world().scenes().AddSceneText("ConsoleBroken", R"({"objects": [{"name": "A", "sclae": 2}]})");
  const Value a = Run("load ConsoleBroken");
  ASSERT_NE(a.find("error"), nullptr) << ToJson(a);
  EXPECT_NE(a.find("error")->asString().find("ConsoleBroken"), std::string::npos) << ToJson(a);
  // A failed load leaves the scene that was open in place.
  EXPECT_EQ(*Run("scene").find("scene"), Value("Console"));
  // What went wrong is in the log.
  const Value log = *Run("log").find("log");
  // Exactly one entry, so nothing logged earlier and no follow-up message may show up beside the
  // cause.
  ASSERT_EQ(log.asArray().size(), 1u);
  EXPECT_NE(log.asArray()[0].asString().find("unknown key \"sclae\""), std::string::npos);
}

// ---- call, expect, wait
// ----------------------------------------------------------------------------------

TEST_F(ConsoleTest, CallPassesArgumentsAndAnswersWithTheResult) {
  EXPECT_EQ(ToJson(Run("call @ConsoleProbe ConsoleProbe.Add 2 40")),
            R"({"cmd":"call","result":42})");
  EXPECT_EQ(ToJson(Run(R"(call Cabin/Sub ConsoleProbe.Join "depth" [1, 300, 2])")),
            R"({"cmd":"call","result":"depth:300"})");
  // Ping returns nothing, and the answer still carries a "result", which is null.
  EXPECT_EQ(ToJson(Run("call Sub ConsoleProbe.Ping")), R"({"cmd":"call","result":null})");
  EXPECT_FALSE(console.failed());
}

TEST_F(ConsoleTest, ExpectComparesByValue) {
  // Whole numbers and floats compare by value, so 3 equals 3.0. Strings compare in order, and
  // "Player" comes before "Q". A bare word counts as a string, so Player needs no quotes. With a
  // tolerance of 0.1, the 1.05 passes against 1, being 0.05 away. Without a stated tolerance `~=`
  // still accepts 1.00001 for a speed of 1.
  for (const char* line :
       {"expect Sub layer == 3", "expect Sub layer == 3.0", "expect Sub layer != 4",
        "expect Sub layer < 4", "expect Sub layer <= 3", "expect Sub layer > 2.5",
        "expect Sub layer >= 3", R"(expect Sub tag == "Player")", R"(expect Sub tag < "Q")",
        "expect Sub tag == Player", "expect Sub transform.position == [1, 2, 3]",
        "expect Sub transform.position ~= [1.05, 2, 3] 0.1",
        "expect Sub ConsoleProbe.speed ~= 1.00001", "expect Hidden active == false"}) {
    const Value a = Run(line);
    EXPECT_EQ(a.find("error"), nullptr) << line << " -> " << ToJson(a);
    EXPECT_EQ(*a.find("cmd"), Value("expect"));
  }
  EXPECT_FALSE(console.failed());
}

TEST_F(ConsoleTest, WaitStepsUntilTheConditionHolds) {
  const int start = Probe().frames;
  // The condition is relative to the frames already run. It needs ten more, far below the limit of
  // 100, so the wait must stop because the condition holds and not because it ran out of frames.
  const Value a =
      Run("wait @ConsoleProbe ConsoleProbe.frames >= " + std::to_string(start + 10) + " 100");
  EXPECT_EQ(ToJson(a),
            R"({"cmd":"wait","ok":true,"frames":10,"value":)" + std::to_string(start + 10) + "}");
  EXPECT_EQ(Probe().frames, start + 10);
  // Already true: no frame is stepped.
  EXPECT_EQ(*Run("wait Sub ConsoleProbe.speed ~= 1.05 0.1 3").find("frames"), Value(0));
  EXPECT_EQ(Probe().frames, start + 10);
  EXPECT_FALSE(console.failed());
}

TEST_F(ConsoleTest, WaitForAnObjectThatAppearsLater) {
  t.world().LoadScene("ConsoleSecond");  // takes effect with the next frame
  // A target that cannot be found yet does not end the wait. The object is missing at the first
  // test and there after one frame, hence the count of 1. Only when the limit is reached does a
  // missing object become the error that the error cases expect.
  const Value a = Run("wait Elsewhere name == Elsewhere 5");
  EXPECT_EQ(a.find("error"), nullptr) << ToJson(a);
  EXPECT_EQ(*a.find("frames"), Value(1));
}

// ---- step, scene, load, find
// -----------------------------------------------------------------------------

TEST_F(ConsoleTest, StepRunsFrames) {
  const int start = Probe().frames;
  EXPECT_EQ(ToJson(Run("step")), R"({"cmd":"step","frames":1})");
  EXPECT_EQ(ToJson(Run("step 30")), R"({"cmd":"step","frames":30})");
  EXPECT_EQ(Probe().frames, start + 31);
  // The probe and the world agree on the number of frames: 1 + 30 = 31 more than at the start.
  // This also relies on both counts being equal when the test begins.
  EXPECT_EQ(t.world().time().frameCount(), start + 31);
}

TEST_F(ConsoleTest, SceneAndLoad) {
  const Value s = Run("scene");
  EXPECT_EQ(*s.find("scene"), Value("Console"));
  EXPECT_EQ(*s.find("index"), Value(t.world().activeSceneIndex()));
  EXPECT_GE(s.find("index")->asInt(), 0);
  EXPECT_EQ(ToJson(Run("load ConsoleSecond")), R"({"cmd":"load","scene":"ConsoleSecond"})");
  // No step lies between the two commands, so `load` must have finished the change of scene before
  // it answered. World::LoadScene, by contrast, waits for the next frame.
  EXPECT_EQ(*Run("scene").find("scene"), Value("ConsoleSecond"));
  EXPECT_NE(t.world().FindActive("Elsewhere"), nullptr);
  // The search includes inactive objects, so the old scene must be gone and not merely switched
  // off.
  EXPECT_EQ(t.world().FindIncludingInactive("Cabin"), nullptr);
}

TEST_F(ConsoleTest, FindListsActiveObjectsCarryingTheType) {
  EXPECT_EQ(ToJson(Run("find ConsoleProbe")), R"({"cmd":"find","objects":["Cabin/Sub"]})");
  EXPECT_EQ(ToJson(Run("find TextElement")),
            R"({"cmd":"find","objects":["Cabin/Panel/XText","Cabin/Panel/YText"]})");
  Run("set Hidden active true");
  EXPECT_EQ(ToJson(Run("find ConsoleProbe")), R"({"cmd":"find","objects":["Cabin/Sub","Hidden"]})");
  // Switching off the parent hides everything below it: both texts are under Cabin, so the list
  // becomes empty.
  Run("set Cabin active false");
  EXPECT_EQ(ToJson(Run("find TextElement")), R"({"cmd":"find","objects":[]})");
  // @Type skips inactive objects too.
  EXPECT_EQ(Get("get @ConsoleProbe ConsoleProbe.speed"), Value(9.0));
}

// ---- Input
// ----------------------------------------------------------------------------------------------

struct InputCase {
  std::vector<std::string> lines;
  // The number of frames in which the probe saw the button go down, be down and go up.
  int pressed, held, released;
};

// Prints the list of lines, so a failing case shows the whole sequence of input.
void PrintTo(const InputCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.lines);
}

class ConsoleInputTest : public ConsoleTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(ConsoleInputTest, ActsAsThePlayersHands) {
  const InputCase& c = GetParam();
  for (const auto& line : c.lines) {
    const Value a = Run(line);
    // Stops at the first refused line, since the counts below mean nothing if part of the sequence
    // did not run.
    ASSERT_EQ(a.find("error"), nullptr) << line << " -> " << ToJson(a);
  }
  EXPECT_EQ(Probe().pressedFrames, c.pressed);
  EXPECT_EQ(Probe().heldFrames, c.held);
  EXPECT_EQ(Probe().releasedFrames, c.released);
}

// `press` steps no frame, so the three held frames come from `step 3`. `tap` runs one frame itself
// with the button down, and the release is seen only in the frame after it: 1, 1, 0 without a
// further step and 1, 1, 1 with one. `hold` likewise runs its five frames and is released in the
// next. Holding for 0 frames never presses, and releasing a button that is not down reports
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Console, ConsoleInputTest,
    ::testing::Values(
        InputCase{{"press ConsoleJump", "step 3"}, 1, 3, 0},
        InputCase{{"press ConsoleJump", "step 3", "release ConsoleJump", "step 2"}, 1, 3, 1},
        InputCase{{"tap ConsoleJump"}, 1, 1, 0}, InputCase{{"tap ConsoleJump", "step"}, 1, 1, 1},
        InputCase{{"tap ConsoleJump", "step", "tap ConsoleJump", "step"}, 2, 2, 2},
        InputCase{{"hold ConsoleJump 5", "step 2"}, 1, 5, 1},
        InputCase{{"hold ConsoleJump 0", "step 2"}, 0, 0, 0},
        InputCase{{"release ConsoleJump", "step"}, 0, 0, 0}));

TEST_F(ConsoleTest, AxisSetsTheActionsValue) {
  EXPECT_EQ(ToJson(Run("axis ConsoleThrottle 0.5")),
            R"({"cmd":"axis","axis":"ConsoleThrottle","value":0.5})");
  // The probe reads the axis in OnFrame, so without this step throttle would still have its old
  // value.
  Run("step");
  EXPECT_FLOAT_EQ(Probe().throttle, 0.5f);
  Run("axis ConsoleThrottle -1");
  Run("step");
  EXPECT_FLOAT_EQ(Probe().throttle, -1.0f);
  // Ends on zero to show that an axis can be brought back to rest and does not keep its last
  // deflection.
  Run("axis ConsoleThrottle 0");
  Run("step");
  EXPECT_FLOAT_EQ(Probe().throttle, 0.0f);
}

TEST_F(ConsoleTest, InputAnswers) {
  // Checks only the shape of the answers; the effect on the game is covered by the input cases
  // above. Each command names its action under a key of its own, and `hold` adds the number of
  // frames.
  EXPECT_EQ(ToJson(Run("press ConsoleJump")), R"({"cmd":"press","pressed":"ConsoleJump"})");
  EXPECT_EQ(ToJson(Run("release ConsoleJump")), R"({"cmd":"release","released":"ConsoleJump"})");
  EXPECT_EQ(ToJson(Run("tap ConsoleJump")), R"({"cmd":"tap","tapped":"ConsoleJump"})");
  EXPECT_EQ(ToJson(Run("hold ConsoleJump 2")), R"({"cmd":"hold","held":"ConsoleJump","frames":2})");
}

// ---- plays
// ----------------------------------------------------------------------------------------------

TEST_F(ConsoleTest, PlaysCountsEveryStartOfASourceAndChecksTheCount) {
  // Built at run time, because the scene has no AudioSource; the error cases rely on Sub having
  // none.
  SceneObject& radio = t.world().CreateObject("Radio");
  radio.AddComponent<AudioSource>().clip = AudioClip{"SensorBeep"};
  EXPECT_EQ(ToJson(Run("plays Radio")), R"({"cmd":"plays","target":"Radio","plays":0})");
  Run("call Radio AudioSource.Play");
  Run("call Radio AudioSource.Play");  // a restart while it still sounds counts too
  EXPECT_EQ(ToJson(Run("plays Radio is 2")), R"({"cmd":"plays","target":"Radio","plays":2})");
  // Checked before the deliberate mismatch below, which sets the flag.
  EXPECT_FALSE(console.failed());
  const Value wrong = Run("plays Radio is 1");
  ASSERT_NE(wrong.find("error"), nullptr) << ToJson(wrong);
  EXPECT_EQ(wrong.find("error")->asString(), "Radio played 2 times, not 1");
  EXPECT_TRUE(console.failed());
}

// ---- prefs and log
// -----------------------------------------------------------------------------------------

TEST_F(ConsoleTest, PrefsReadAndWriteTheStoreAndFlushIt) {
  // A key that was never stored answers null and is not an error.
  EXPECT_EQ(ToJson(Run("prefs get ConsoleKey")),
            R"({"cmd":"prefs","key":"ConsoleKey","value":null})");
  EXPECT_EQ(ToJson(Run(R"(prefs set ConsoleKey "two words")")),
            R"({"cmd":"prefs","key":"ConsoleKey","value":"two words"})");
  EXPECT_EQ(ToJson(Run("prefs get ConsoleKey")),
            R"({"cmd":"prefs","key":"ConsoleKey","value":"two words"})");
  // Values that are not strings are stored as their JSON text.
  EXPECT_EQ(*Run("prefs set Volume 0.75").find("value"), Value("0.75"));
  // A bare word is stored without quotes, just as a quoted string loses its own.
  EXPECT_EQ(*Run("prefs set Bare word").find("value"), Value("word"));
  // Written through to the file.
  FilePreferenceStore reread(t.prefsDir() + "/prefs.json", nullptr);
  EXPECT_EQ(reread.GetString("ConsoleKey"), "two words");
  EXPECT_EQ(reread.GetString("Volume"), "0.75");
  EXPECT_FALSE(console.failed());
}

TEST_F(ConsoleTest, LogGivesTheLinesSinceTheLastLog) {
  // Empty at first, so whatever was logged while the scene was opened must not appear here.
  EXPECT_EQ(ToJson(Run("log")), R"({"cmd":"log","log":[]})");
  Run("call Sub ConsoleProbe.Ping");
  // An operation can be called on an inactive object, although the object runs no frames.
  Run("call Hidden ConsoleProbe.Ping");
  EXPECT_EQ(ToJson(Run("log")), R"({"cmd":"log","log":["ping from Sub","ping from Hidden"]})");
  // Reading takes the lines away, so asking again gives nothing.
  EXPECT_EQ(ToJson(Run("log")), R"({"cmd":"log","log":[]})");
}

// ---- Scripts
// ------------------------------------------------------------------------------------------------

TEST_F(ConsoleTest, AScriptGoesOnAfterAnErrorAndExitsWithOne) {
  std::istringstream script(R"(# a comment line
get Sub tag

nonsense here
   # an indented comment
set Sub tag Found
expect Sub tag == Found
)");
  // Later commands succeed, yet the result stays 1: one error decides the exit code of the whole
  // script.
  EXPECT_EQ(console.RunScript(script), 1);
  std::istringstream lines(out.str());
  std::vector<Value> answers;
  for (std::string l; std::getline(lines, l);) answers.push_back(ParseJson(l));
  // Of the seven lines, the two comments and the blank one give no answer, which leaves get,
  // nonsense, set and expect.
  ASSERT_EQ(answers.size(), 4u) << out.str();
  EXPECT_EQ(ToJson(answers[1]),
            R"({"line":4,"cmd":"nonsense","error":"unknown command \"nonsense\""})");
  EXPECT_EQ(*answers[3].find("ok"), Value(true));
  EXPECT_EQ(t.world().FindActive("Sub")->tag(), "Found");
}

TEST_F(ConsoleTest, AScriptWithoutErrorsExitsWithZero) {
  std::istringstream script("step 2\nexpect Sub layer == 3\nscene\n");
  EXPECT_EQ(console.RunScript(script), 0);
}

// A script of /dev/zero is one endless line: reading it whole took all the memory there was.
TEST_F(ConsoleTest, ALineLongerThanTheLimitIsAnErrorAndEndsTheScript) {
  // "set Sub tag " is 12 bytes long, so 12 less than the limit fills the line exactly, and one
  // byte more in the next line goes over. The differing letters tell which of the two lines took
  // effect.
  const std::string atLimit = "set Sub tag " + std::string(kMaxConsoleLineBytes - 12, 'a');
  const std::string overLimit = "set Sub tag " + std::string(kMaxConsoleLineBytes - 11, 'b');
  std::istringstream script(atLimit + "\n" + overLimit + "\nset Sub tag After\n");
  EXPECT_EQ(console.RunScript(script), 1);
  std::istringstream lines(out.str());
  std::vector<Value> answers;
  for (std::string l; std::getline(lines, l);) answers.push_back(ParseJson(l));
  // Two answers for three lines: unlike other errors, an overlong line ends the script.
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(
      ToJson(answers[1]),
      R"({"line":2,"cmd":"set","error":"the line is longer than 1048576 bytes; the script stops here"})");
  // The line at the limit ran; nothing after the long one did.
  EXPECT_EQ(t.world().FindActive("Sub")->tag(), std::string(kMaxConsoleLineBytes - 12, 'a'));
}

TEST_F(ConsoleTest, QuitEndsTheScript) {
  std::istringstream script("get Sub tag\nquit\nset Sub tag Later\n");
  EXPECT_EQ(console.RunScript(script), 0);
  EXPECT_NE(out.str().find(R"({"cmd":"quit","quit":true})"), std::string::npos);
  // The tag is unchanged, so the line after `quit` did not run, and ending this way still counts
  // as success.
  EXPECT_EQ(t.world().FindActive("Sub")->tag(), "Player");
}

TEST_F(ConsoleTest, TheGameQuittingEndsTheScriptToo) {
  const int start = Probe().frames;
  std::istringstream script("call Sub ConsoleProbe.Quit\nstep 100\nset Sub tag Later\n");
  EXPECT_EQ(console.RunScript(script), 0);
  // The game asked to quit through its own service, and the following `step 100` ran not even one
  // frame.
  EXPECT_EQ(Probe().frames, start);
  EXPECT_EQ(t.world().FindActive("Sub")->tag(), "Player");
}

// `help` is the command table itself: every command with its usage and a line of help.
TEST_F(ConsoleTest, HelpListsEveryCommandWithItsUsageAndHelp) {
  const Value listed = *Run("help").find("commands");
  // Must hold before the loop, which uses the same index for both lists and so also checks that
  // `help` keeps the order of the table.
  ASSERT_EQ(listed.asArray().size(), AllCommands().size());
  for (std::size_t i = 0; i < AllCommands().size(); ++i) {
    const CommandEntry& c = AllCommands()[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(*listed.asArray()[i].find("name"), Value(c.name));
    EXPECT_EQ(*listed.asArray()[i].find("usage"), Value(c.usage));
    // The name comes first in the usage, so an error that quotes it also tells which command was
    // meant.
    EXPECT_TRUE(std::string(c.usage).starts_with(c.name)) << "a usage starts with its command";
    EXPECT_FALSE(std::string(c.help).empty());
  }
  const Value one = Run("help hold");
  EXPECT_EQ(*one.find("usage"), Value("hold ACTION N"));
}

// A line with too few or too many words is answered from the table before the command runs.
TEST_F(ConsoleTest, EveryCommandsArityErrorIsItsTablesUsage) {
  for (const CommandEntry& c : AllCommands()) {
    SCOPED_TRACE(c.name);
    std::vector<std::size_t> wrong;
    // Word counts include the command itself. With a minimum of 3, the line gets two words, the
    // name and one x. A minimum of 1 has no shorter form, since a line without words names no
    // command.
    if (c.minWords > 1) wrong.push_back(c.minWords - 1);
    // kAnyWords marks a command without an upper bound, for which no line can be too long. It must
    // be left out before one is added.
    if (c.maxWords != kAnyWords) wrong.push_back(c.maxWords + 1);
    for (const std::size_t words : wrong) {
      std::string line = c.name;
      // Starts at 1 because the name is already the first word. The filler x need not make sense,
      // as the count is checked before any argument is read.
      for (std::size_t w = 1; w < words; ++w) line += " x";
      const Value a = Run(line);
      ASSERT_NE(a.find("error"), nullptr) << line << ": " << ToJson(a);
      EXPECT_EQ(a.find("error")->asString(), std::string("usage: ") + c.usage) << line;
    }
  }
}

TEST_F(ConsoleTest, AddedCommandsAnswerLikeBuiltIns) {
  // The handler gets the words of the line with the command itself at index 0, so the argument is
  // a[1] and `depth` alone has size 1. The console adds "cmd" to the returned object and turns an
  // exception into an error answer with the line number.
  console.AddCommand("depth", [](const std::vector<std::string>& a) {
    if (a.size() < 2) throw std::runtime_error("usage: depth METRES");
    return Value(Value::Object{{"metres", a[1]}});
  });
  // The words arrive as text, so 300 comes back as the string "300".
  EXPECT_EQ(ToJson(Run("depth 300")), R"({"cmd":"depth","metres":"300"})");
  EXPECT_EQ(ToJson(Run("depth")), R"({"line":2,"cmd":"depth","error":"usage: depth METRES"})");
}

// ---- Splitting a line
// ---------------------------------------------------------------------------------------

struct SplitCase {
  const char* line;
  std::vector<std::string> words;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
  *os << c.line;
}

// Needs no engine or fixture, as Split is called without a console.
class ConsoleSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ConsoleSplitTest, KeepsJsonValuesWhole) {
  // Quotes and brackets stay in the words, since a later step reads them as JSON.
  EXPECT_EQ(Console::Split(GetParam().line), GetParam().words);
}

// Spaces and tabs separate words only outside strings and brackets. An escaped quote does not end
// a string, and the `]` inside "] x" does not close the list around it. Nested lists stay one word
// up to the matching bracket, after which 4 is a word of its own. An empty line gives no words at
// all.
INSTANTIATE_TEST_SUITE_P(
    Console, ConsoleSplitTest,
    ::testing::Values(
        SplitCase{"get A B", {"get", "A", "B"}}, SplitCase{"  get \t A   B  ", {"get", "A", "B"}},
        SplitCase{R"(set A B "x y")", {"set", "A", "B", R"("x y")"}},
        SplitCase{R"(set A B "say \"hi there\"")", {"set", "A", "B", R"("say \"hi there\"")"}},
        SplitCase{"set A B [1, 2, 3]", {"set", "A", "B", "[1, 2, 3]"}},
        SplitCase{R"(set A B {"a": [1, "] x"]})", {"set", "A", "B", R"({"a": [1, "] x"]})"}},
        SplitCase{"call A C.Op [1, [2, 3]] 4", {"call", "A", "C.Op", "[1, [2, 3]]", "4"}},
        SplitCase{"", {}}));

}  // namespace
}  // namespace hadal

// Scene files that cannot be built: each kind of mistake gives one message naming the file, the
// object and the field, the world logs it and keeps the scene it had. And templates: placing
// one, overriding its fields, a missing one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneStore.h"
#include "engine/core/WorldControl.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/ui/TextElement.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// Feeds the world good and broken scene and template texts from memory and checks what is left
// afterwards. SceneErrProbe supplies one field of each kind that can go wrong and counts its
// instances and creation callbacks. The fixture opens a good scene first, so a failed load has
// something to keep. A broken scene must end in one logged message, while placing a broken
// template from code throws SceneError. The later tests place valid templates and follow their
// references and overrides.
struct SceneErrSettings {
  // This name appears in messages about the record, as in "SceneErrProbe.Settings.label is
  // missing".
  static constexpr const char* kTypeName = "SceneErrProbe.Settings";
  int count = 0;
  std::string label;
  // A file that gives this record must give both fields: {"count": 1} alone is an error, although
  // the members have defaults.
  static void Declare(Declaration<SceneErrSettings>& d) {
    d.field("count", &SceneErrSettings::count).field("label", &SceneErrSettings::label);
  }
};

// Counts its instances and callbacks, so a test can tell that a broken scene left nothing
// behind and ran nothing.
class SceneErrProbe : public Component {
  HADAL_COMPONENT(SceneErrProbe)
 public:
  // Goes up in the constructor and down in the destructor, so it also sees components that were
  // built and then thrown away before any callback ran.
  static inline int live = 0;
  static inline int created = 0;
  SceneErrProbe() { ++live; }
  ~SceneErrProbe() override { --live; }
  // Counts the creation step apart from construction. A broken scene may construct probes before
  // its mistake is found, but it must not get as far as this.
  void OnCreate() override { ++created; }

  float speed = 1;
  // Written in the file as an object path or name. The text field below is written the same way,
  // but the object found must also have a TextElement.
  Ref<SceneObject> target;
  Ref<TextElement> text;
  SceneErrSettings settings;
  // Holds a template by name. An unknown name is reported when the scene loads, not when the
  // template is first placed.
  TemplateRef prefab;
  // The strings given here are the keys a file may use, so "sped" matches none of them and is
  // reported as an unknown field.
  static void Declare(Declaration<SceneErrProbe>& d) {
    d.field("speed", &SceneErrProbe::speed)
        .field("target", &SceneErrProbe::target)
        .field("text", &SceneErrProbe::text)
        .field("settings", &SceneErrProbe::settings)
        .field("prefab", &SceneErrProbe::prefab);
  }
};
HADAL_REGISTER_COMPONENT(SceneErrProbe);

// The scene that must survive each failed load. The text "ok" on Keep/Screen is read again
// afterwards.
const char* kGoodScene = R"({"objects": [
  {"name": "Keep", "components": [{"type": "SceneErrProbe", "speed": 3}],
   "children": [{"name": "Screen", "components": [{"type": "TextElement", "text": "ok"}]}]}
]})";

// A template with a reference into itself, and one with a mistake in it.
const char* kLampTemplate = R"({"name": "Lamp", "tag": "Light",
  "components": [{"type": "SceneErrProbe", "speed": 2, "target": "Lamp/Bulb", "text": "Bulb"}],
  "children": [{"name": "Bulb", "position": [0, 1, 0],
                "components": [{"type": "TextElement", "text": "bulb"}]}]})";
// The misspelt "sped" is the mistake under test and must stay misspelt.
const char* kBrokenTemplate = R"({"name": "Broken",
  "components": [{"type": "SceneErrProbe", "sped": 2}]})";

class SceneFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.world().scenes().AddTemplateText("Lamp", kLampTemplate);
    // Adding a broken template raises nothing here. Its mistake comes out only when something
    // places it, so every test in this fixture can carry it along.
    t.world().scenes().AddTemplateText("BrokenLamp", kBrokenTemplate);
    t.Open("Good", kGoodScene);
    // Reading the log also empties it. Messages from the setup are dropped here, so the tests can
    // count their own from zero.
    t.Logged();
  }
  // Lists the objects in the world's own order, so comparing two lists shows objects added, lost,
  // renamed or moved.
  std::vector<std::string> Paths() {
    std::vector<std::string> out;
    for (const auto& o : t.world().objects()) out.push_back(o->path());
    return out;
  }
  test::TestEngine t;
};

// ---- One message for each kind of mistake ------------------------------------------------------

struct BrokenScene {
  // Names the case in test output and plays no part in the check.
  const char* what;
  std::string json;                   // the whole scene file
  // Each fragment is searched for separately in the same message, so their order and the words
  // between them are free.
  std::vector<std::string> mentions;  // what the one message must name
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenScene. Without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenScene& c, std::ostream* os) {
  *os << c.what;
}

// A scene whose first objects are fine and whose last one holds the mistake, so the test also
// shows that what was built before the mistake is taken down again.
std::string WithMistake(const std::string& panel) {
  // The mistake becomes the first child of the second object. That is why the cases expect the
  // object path "Cabin/Panel", or "objects[1].children[0]" when the JSON itself is refused.
  return R"({"objects": [
    {"name": "Fine", "components": [{"type": "SceneErrProbe"}],
     "children": [{"name": "Label", "components": [{"type": "TextElement"}]}]},
    {"name": "Cabin", "children": [)" +
         panel + "]}]}";
}

// Builds the cases from the smallest mistakes in a component up to texts that are not usable JSON.
// Those found while objects are being built name the object; those found while reading the text
// can only name the place in the JSON.
std::vector<BrokenScene> BrokenScenes() {
  const std::string file = "Broken.json";
  const std::string panel = "object \"Cabin/Panel\"";
  // Two reference cases are easy to misread. "Fine" exists but has no TextElement of its own,
  // since that sits on its child Label. "Keep" exists only in the scene that is open, and a scene
  // about to be replaced must not satisfy a reference from the new one.
  return {
      {"unknown component",
       WithMistake(R"({"name": "Panel", "components": [{"type": "NoSuchThing"}]})"),
       {file, panel, "unknown component \"NoSuchThing\""}},
      {"unknown field",
       WithMistake(R"({"name": "Panel", "components": [{"type": "SceneErrProbe", "sped": 2}]})"),
       {file, panel, "SceneErrProbe", "unknown field \"sped\""}},
      {"wrongly typed field",
       WithMistake(
           R"({"name": "Panel", "components": [{"type": "SceneErrProbe", "speed": "fast"}]})"),
       {file, panel, "field \"speed\"", "expected a number, got string"}},
      {"wrongly typed enabled flag",
       WithMistake(R"({"name": "Panel", "components": [{"type": "SceneErrProbe", "enabled": 1}]})"),
       {file, panel, "\"enabled\"", "true or false"}},
      {"wrongly typed position",
       WithMistake(R"({"name": "Panel", "position": [1, 2]})"),
       {file, panel, "\"position\"", "array of 3 numbers"}},
      {"wrongly typed active flag",
       WithMistake(R"({"name": "Panel", "active": "yes"})"),
       {file, panel, "\"active\"", "true or false"}},
      {"layer out of range",
       WithMistake(R"({"name": "Panel", "layer": 40})"),
       {file, panel, "\"layer\"", "0-31"}},
      {"wrongly typed tag",
       WithMistake(R"({"name": "Panel", "tag": 5})"),
       {file, panel, "\"tag\"", "a string"}},
      {"typo in a nested record",
       WithMistake(R"({"name": "Panel", "components": [{"type": "SceneErrProbe",
           "settings": {"count": 1, "lable": "x"}}]})"),
       {file, panel, "field \"settings\"", "has no field \"lable\""}},
      {"nested record missing a field",
       WithMistake(R"({"name": "Panel", "components": [{"type": "SceneErrProbe",
           "settings": {"count": 1}}]})"),
       {file, panel, "field \"settings\"", "SceneErrProbe.Settings.label is missing"}},
      {"dangling reference",
       WithMistake(R"({"name": "Panel", "components": [{"type": "SceneErrProbe",
           "target": "Cabin/Nowhere"}]})"),
       {file, panel, "field \"target\"", "no object \"Cabin/Nowhere\""}},
      {"reference to an object without the component",
       WithMistake(
           R"({"name": "Panel", "components": [{"type": "SceneErrProbe", "text": "Fine"}]})"),
       {file, panel, "field \"text\"", "\"Fine\" has no TextElement"}},
      {"reference to an object of the scene being replaced",
       WithMistake(
           R"({"name": "Panel", "components": [{"type": "SceneErrProbe", "target": "Keep"}]})"),
       {file, panel, "field \"target\"", "no object \"Keep\""}},
      {"wrongly typed reference",
       WithMistake(R"({"name": "Panel", "components": [{"type": "SceneErrProbe", "target": 3}]})"),
       {file, panel, "field \"target\"", "object path"}},
      {"unknown template in a field",
       WithMistake(R"({"name": "Panel", "components": [{"type": "SceneErrProbe",
           "prefab": "NoSuchTemplate"}]})"),
       {file, panel, "field \"prefab\"", "no template named \"NoSuchTemplate\""}},
      {"unknown object key",
       WithMistake(R"({"name": "Panel", "positon": [0, 0, 0]})"),
       {file, panel, "unknown key \"positon\""}},
      {"unknown scene key", R"({"objects": [], "lights": []})", {file, "unknown key \"lights\""}},
      {"objects missing", R"({"comment": "empty"})", {file, "\"objects\""}},
      {"object without a name", WithMistake(R"({"components": []})"), {file, "without a \"name\""}},
      {"components not a list",
       WithMistake(R"({"name": "Panel", "components": {"type": "SceneErrProbe"}})"),
       {file, panel, "\"components\" must be an array"}},
      {"bad JSON", R"({"objects": [{"name": "A",)", {file, "not valid JSON"}},
      {"50,000 nested arrays", std::string(50000, '['), {file, "nested deeper than"}},
      {"deep nesting in a field",
       WithMistake(R"({"name": "Panel", "position": )" + std::string(20000, '[') + "]}"),
       {file, "nested deeper than"}},
      {"a second \"objects\"",
       R"({"objects": [{"name": "A"}], "objects": []})",
       {file, "the key \"objects\" appears twice"}},
      {"a key twice in an object",
       WithMistake(R"({"name": "Panel", "tag": "a", "tag": "b"})"),
       {file, "the key \"tag\" appears twice", "objects[1].children[0]"}},
      {"a number no double holds",
       WithMistake(R"({"name": "Panel", "layer": 1e400})"),
       {file, "objects[1].children[0].layer", "1e400 is out of range"}},
      {"not an object", "[]", {file}},
      {"missing template",
       WithMistake(R"({"template": "NoSuchTemplate", "name": "Panel"})"),
       {file, panel, "no template named \"NoSuchTemplate\""}},
      {"mistake inside a template",
       WithMistake(R"({"template": "BrokenLamp", "name": "Panel"})"),
       {file, "BrokenLamp.json", "unknown field \"sped\""}},
      {"override of a component the template lacks",
       WithMistake(R"({"template": "Lamp", "name": "Panel", "override": {"TextElement": {}}})"),
       {file, panel, "no component \"TextElement\" to override"}},
      {"override of an unknown field",
       WithMistake(R"({"template": "Lamp", "name": "Panel",
           "override": {"SceneErrProbe": {"sped": 1}}})"),
       {file, panel, "unknown field \"sped\""}},
      {"override with a wrongly typed value",
       WithMistake(R"({"template": "Lamp", "name": "Panel",
           "override": {"SceneErrProbe": {"speed": [1]}}})"),
       {file, panel, "field \"speed\"", "expected a number"}},
      {"override with a typo in a nested record",
       WithMistake(R"({"template": "Lamp", "name": "Panel",
           "override": {"SceneErrProbe": {"settings": {"count": 1, "lable": "x"}}}})"),
       {file, panel, "field \"settings\"", "has no field \"lable\""}},
  };
}

// Joins the fixture to the parameter, so SetUp runs again for every case and each one starts from
// the good scene.
class BrokenSceneTest : public SceneFileTest, public ::testing::WithParamInterface<BrokenScene> {};

TEST_P(BrokenSceneTest, FailsWithOneMessageAndKeepsTheOpenScene) {
  const BrokenScene& c = GetParam();
  // The text is stored as it is; its mistake is reported only when the scene is loaded.
  t.world().scenes().AddSceneText("Broken", c.json);
  const std::vector<std::string> before = Paths();
  // Both counters are static and the good scene already holds a probe, so later values are
  // compared with these and not with zero.
  const int live = SceneErrProbe::live, created = SceneErrProbe::created;

  // Both ways a scene is opened: at once, and at the start of the next frame.
  for (bool deferred : {false, true}) {
    SCOPED_TRACE(deferred ? "LoadScene" : "LoadSceneNow");
    if (deferred) {
      // This only asks for the scene. The load, and so its message, comes with the next Step.
      t.world().LoadScene("Broken");
      t.Step();
    } else {
      // Loads during the call, so the message is already logged without a Step.
      WorldControl(t.world()).LoadSceneNow("Broken");
    }
    const auto logged = t.Logged();
    // Must stop the test when it fails, because the loop below reads logged[0]. The count is per
    // pass: the log was emptied by the read before, so the second attempt has to report the
    // mistake again.
    ASSERT_EQ(logged.size(), 1u) << ::testing::PrintToString(logged);
    for (const auto& m : c.mentions)
      EXPECT_NE(logged[0].find(m), std::string::npos) << "\"" << m << "\" not in: " << logged[0];
    // The name must not change to "Broken", not even when part of that scene was built before the
    // mistake was found.
    EXPECT_EQ(t.world().activeSceneName(), "Good");
    EXPECT_EQ(Paths(), before);
    // In the WithMistake cases the probe on "Fine" comes before the mistake, so this fails if
    // objects already built are not destroyed again.
    EXPECT_EQ(SceneErrProbe::live, live);        // nothing of the broken scene is left
    EXPECT_EQ(SceneErrProbe::created, created);  // and none of its callbacks ran
    EXPECT_EQ(t.world().FindActive("Keep/Screen")->GetComponent<TextElement>()->text, "ok");
  }
  // A load request or half-built object left behind would show up as another message in this
  // frame.
  t.Step();  // the kept scene runs on
  EXPECT_TRUE(t.Logged().empty());
}

// ValuesIn copies the list, so each case becomes a test of its own and one failure does not hide
// the others.
INSTANTIATE_TEST_SUITE_P(SceneFile, BrokenSceneTest, ::testing::ValuesIn(BrokenScenes()));

// There is no file to name here, so the message gives the scene name that was asked for. The
// request is taken without complaint and fails in the next frame.
TEST_F(SceneFileTest, AMissingSceneIsLoggedAndIgnored) {
  t.world().LoadScene("NoSuchScene");
  t.Step();
  const auto logged = t.Logged();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("no scene named \"NoSuchScene\""), std::string::npos);
  EXPECT_EQ(t.world().activeSceneName(), "Good");
}

TEST_F(SceneFileTest, ABrokenBackgroundLoadKeepsTheOpenScene) {
  t.world().scenes().AddSceneText("Broken", R"({"objects": [{"name": "A", "sclae": 1}]})");
  auto load = t.world().LoadSceneAsync("Broken");
  // Lets the scene open as soon as it is ready, so that the mistake is the only thing that can
  // keep it from opening.
  load->allowActivation = true;
  // Gives the background load several frames to reach its mistake. It must still be reported only
  // once, not once a frame.
  t.Step(3);
  const auto logged = t.Logged();
  ASSERT_EQ(logged.size(), 1u) << ::testing::PrintToString(logged);
  EXPECT_NE(logged[0].find("unknown key \"sclae\""), std::string::npos) << logged[0];
  EXPECT_EQ(t.world().activeSceneName(), "Good");
  EXPECT_NE(t.world().FindActive("Keep"), nullptr);
}

// ---- References by path
// ---------------------------------------------------------------------------

TEST_F(SceneFileTest, ReferencesResolveByPathByNameAndToPersistentObjects) {
  // Needed before the next scene opens. Otherwise Keep would go with the old scene, and the
  // reference to "Keep/Screen" would be an error as in the broken cases.
  t.world().DontDestroyOnLoad(*t.world().FindActive("Keep"));
  // User comes before Later in the file, so its reference can be resolved only after all objects
  // exist. ByName gives just "Deep", which is found without its parent's path.
  t.Open("Refs", R"({"objects": [
    {"name": "User", "components": [{"type": "SceneErrProbe", "target": "Later/Deep",
                                     "text": "Keep/Screen"}]},
    {"name": "ByName", "components": [{"type": "SceneErrProbe", "target": "Deep"}]},
    {"name": "Later", "children": [{"name": "Deep", "active": false}]}
  ]})");
  // The log is read only if this fails, and then it tells why the scene was refused.
  ASSERT_EQ(t.world().activeSceneName(), "Refs") << ::testing::PrintToString(t.Logged());
  auto* user = t.world().FindActive("User")->GetComponent<SceneErrProbe>();
  EXPECT_EQ(user->target.get(), t.world().FindIncludingInactive("Later/Deep"));  // inactive too
  EXPECT_EQ(user->text->text, "ok");  // a persistent object of the scene before
  EXPECT_EQ(t.world().FindActive("ByName")->GetComponent<SceneErrProbe>()->target.get(),
            t.world().FindIncludingInactive("Later/Deep"));
}

// ---- Templates
// --------------------------------------------------------------------------------------

TEST_F(SceneFileTest, PlacedTemplatesTakeTheirOwnNamesPlacesAndOverrides) {
  // LampA changes only its name and place, LampB also its tag, fields and children, and the lamp
  // under Shelf changes nothing.
  t.Open("Lamps", R"({"objects": [
    {"template": "Lamp", "name": "LampA", "position": [1, 0, 0]},
    {"template": "Lamp", "name": "LampB", "position": [5, 0, 0], "tag": "Spare",
     "override": {"SceneErrProbe": {"speed": 7, "settings": {"count": 2, "label": "b"}}},
     "children": [{"name": "Extra"}]},
    {"name": "Shelf", "children": [{"template": "Lamp"}]}
  ]})");
  ASSERT_EQ(t.world().activeSceneName(), "Lamps") << ::testing::PrintToString(t.Logged());
  SceneObject* a = t.world().FindActive("LampA");
  SceneObject* b = t.world().FindActive("LampB");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // LampA gives no tag and keeps the template's "Light".
  EXPECT_EQ(a->tag(), "Light");
  EXPECT_EQ(b->tag(), "Spare");
  EXPECT_FLOAT_EQ(a->transform().position().x, 1);
  // A child keeps its place relative to the copy's root: Bulb at (0, 1, 0) under LampB at (5, 0,
  // 0) ends up at (5, 1, 0).
  EXPECT_FLOAT_EQ(t.world().FindActive("LampB/Bulb")->transform().position().x, 5);
  EXPECT_FLOAT_EQ(t.world().FindActive("LampB/Bulb")->transform().position().y, 1);
  // LampA must still have the template's speed of 2 while LampB has 7, so an override reaches its
  // own copy and not the template.
  EXPECT_FLOAT_EQ(a->GetComponent<SceneErrProbe>()->speed, 2);
  EXPECT_FLOAT_EQ(b->GetComponent<SceneErrProbe>()->speed, 7);
  EXPECT_EQ(b->GetComponent<SceneErrProbe>()->settings.label, "b");
  // Children listed where the template is placed are added to the template's own, since LampB has
  // both Bulb and Extra.
  EXPECT_NE(t.world().FindActive("LampB/Extra"), nullptr);
  EXPECT_NE(t.world().FindActive("Shelf/Lamp/Bulb"), nullptr);  // keeps the template's own name
}

TEST_F(SceneFileTest, ReferencesInsideATemplateReachThatCopy) {
  // The template says "Lamp/Bulb" and "Bulb". With three copies in the scene, two of them renamed,
  // neither text would lead to the right object if it were looked up in the whole scene.
  t.Open("Lamps", R"({"objects": [
    {"template": "Lamp", "name": "LampA"},
    {"template": "Lamp", "name": "LampB"},
    {"name": "Shelf", "children": [{"template": "Lamp"}]}
  ]})");
  ASSERT_EQ(t.world().activeSceneName(), "Lamps") << ::testing::PrintToString(t.Logged());
  for (const char* lamp : {"LampA", "LampB", "Shelf/Lamp"}) {
    SCOPED_TRACE(lamp);
    auto* probe = t.world().FindActive(lamp)->GetComponent<SceneErrProbe>();
    const std::string bulb = std::string(lamp) + "/Bulb";
    // The root's own name in "Lamp/Bulb" stands for the copy's root, so the target is found under
    // LampA too, where no path begins with "Lamp".
    EXPECT_EQ(probe->target.get(), t.world().FindActive(bulb));
    EXPECT_EQ(probe->text.get(), t.world().FindActive(bulb)->GetComponent<TextElement>());
  }
}

TEST_F(SceneFileTest, TemplatesPlacedWhileRunningGetTheirCreationStepsAtOnce) {
  // The counter is static and already includes the good scene's probe, so only the difference is
  // checked.
  const int created = SceneErrProbe::created;
  SceneObject& first = t.world().Instantiate(TemplateRef{"Lamp"});
  // With a parent given, the copy becomes its child, which the path "Keep/Lamp" below shows.
  SceneObject& second = t.world().Instantiate(TemplateRef{"Lamp"}, t.world().FindActive("Keep"));
  // No Step has run since the two calls, so both creation callbacks must have happened inside
  // Instantiate.
  EXPECT_EQ(SceneErrProbe::created, created + 2);
  EXPECT_EQ(first.path(), "Lamp");
  EXPECT_EQ(second.path(), "Keep/Lamp");
  // Both copies keep the name "Lamp", and each must still point to its own Bulb and not to the
  // other's.
  EXPECT_EQ(second.GetComponent<SceneErrProbe>()->target.get(), second.FindChild("Bulb"));
  EXPECT_EQ(first.GetComponent<SceneErrProbe>()->target.get(), first.FindChild("Bulb"));
  EXPECT_TRUE(t.Logged().empty());
}

TEST_F(SceneFileTest, PlacingAMissingOrBrokenTemplateThrowsAndLeavesNothing) {
  const std::vector<std::string> before = Paths();
  const int live = SceneErrProbe::live;
  struct Case {
    const char* name;
    const char* message;
  };
  // These two texts are not valid JSON for the reader, one for its depth and one for a repeated
  // key. Storing them must not throw, as the calls stand outside the try block.
  t.world().scenes().AddTemplateText("DeepLamp", std::string(50000, '['));
  t.world().scenes().AddTemplateText("TwiceLamp", R"({"name": "A", "name": "B"})");
  for (const Case& c : {Case{"NoSuchTemplate", "no template named \"NoSuchTemplate\""},
                        Case{"BrokenLamp", "BrokenLamp.json"},
                        Case{"DeepLamp", "DeepLamp.json: not valid JSON: \"[0][0]"},
                        Case{"TwiceLamp", "TwiceLamp.json: not valid JSON: the key \"name\""}}) {
    SCOPED_TRACE(c.name);
    try {
      // Unlike a scene load, which logs and carries on, this throws to the caller. Placing it
      // under Keep would show a half-built copy left hanging on the parent.
      t.world().Instantiate(TemplateRef{c.name}, t.world().FindActive("Keep"));
      // Reached only if nothing was thrown; without it such a case would pass unnoticed.
      ADD_FAILURE() << "placed " << c.name;
    } catch (const SceneError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(Paths(), before);
    EXPECT_EQ(SceneErrProbe::live, live);
    // Keep's one child is Screen. The parent's own list is checked as well as the world's, so
    // neither may hold on to a failed copy.
    EXPECT_EQ(t.world().FindActive("Keep")->children().size(), 1u);
  }
}

TEST_F(SceneFileTest, ATemplateThatPlacesItselfIsAnError) {
  // Each copy of Loop asks for another one inside it, so only a limit on depth can end the
  // building.
  t.world().scenes().AddTemplateText("Loop",
                                     R"({"name": "Loop", "children": [{"template": "Loop"}]})");
  t.world().scenes().AddSceneText("Looped", R"({"objects": [{"template": "Loop"}]})");
  WorldControl(t.world()).LoadSceneNow("Looped");
  const auto logged = t.Logged();
  // Placed from a scene file, the mistake is a single log message, not one for each level that was
  // being built.
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("nested too deeply"), std::string::npos) << logged[0];
  EXPECT_EQ(t.world().activeSceneName(), "Good");
}

}  // namespace
}  // namespace hadal

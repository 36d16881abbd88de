// Field declarations: every kind of field reads and writes through its one declaration,
// wrong kinds are FieldErrors, properties, operations and base-class declarations.
#include <gtest/gtest.h>

#include <any>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/ui/TextElement.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// ---- Types under test
// ------------------------------------------------------------------------------

struct ReflInner {
  // This name prefixes the errors for a bad member: a string in count is reported at
  // ReflectionTest.Inner.count.
  static constexpr const char* kTypeName = "ReflectionTest.Inner";
  int count = 0;
  std::string label;
  // Registering nothing here is deliberate for the tests: fields of this type know it at compile
  // time, so they need the declaration but no "$type" lookup. The member pointers give each field
  // its kind.
  static void Declare(Declaration<ReflInner>& d) {
    d.field("count", &ReflInner::count).field("label", &ReflInner::label);
  }
};

// Has no registration of its own; its one field reaches the tests through the d.base call in
// ReflRecord.
struct ReflRecordBase {
  static constexpr const char* kTypeName = "ReflectionTest.Base";
  float baseValue = 0;
  static void Declare(Declaration<ReflRecordBase>& d) {
    d.field("baseValue", &ReflRecordBase::baseValue);
  }
};

// Covers inheritance and nesting at once: a value of this type carries a field from its base and a
// list of another declared struct.
struct ReflRecord : ReflRecordBase {
  static constexpr const char* kTypeName = "ReflectionTest.Record";
  std::vector<ReflInner> inners;
  static void Declare(Declaration<ReflRecord>& d) {
    // Takes in the base's declaration ahead of the own field. RecordBasesComeFirstToo expects the
    // same order in the JSON, baseValue and then inners.
    d.base<ReflRecordBase>().field("inners", &ReflRecord::inners);
  }
};

// A second registered type, so that a list of std::any can mix two types and a cast to the wrong
// one has something to fail on.
struct ReflOther {
  static constexpr const char* kTypeName = "ReflectionTest.Other";
  bool flag = false;
  static void Declare(Declaration<ReflOther>& d) { d.field("flag", &ReflOther::flag); }
};

// Registration is what lets a std::any field turn a "$type" name into a C++ type. ReflInner is
// left out on purpose, because TheRegistryKnowsRecordsByNameAndByType expects the registry not to
// find it.
HADAL_REGISTER_RECORD(ReflRecord);
HADAL_REGISTER_RECORD(ReflOther);

// Carries a field of each kind the tests write and read. The default values are part of the
// expectations: with count 3 and label "x", Twice gives 6, summary reads "x:3" and Greet("diver")
// gives "x diver". Changing a default means changing those cases too.
class ReflProbe : public Component {
  HADAL_COMPONENT(ReflProbe)
 public:
  float speed = 1.5f;
  int count = 3;
  bool on = false;
  std::string label = "x";
  Vec2 uv;
  Vec3 where;
  Quat turn;
  Color tint;
  std::vector<float> samples;
  // Kept apart from samples because std::vector<bool> packs its elements and has no bool objects
  // to point at. It is read and written whole, while the path flags.0 is expected to fail.
  std::vector<bool> flags;
  std::array<int, 3> triple{};
  // A std::map sorts its keys, so an object written as b, a reads back as a, b.
  std::map<std::string, int> table;
  ReflInner inner;
  std::vector<ReflInner> inners;
  // Empty by default, which reads as null. A filled one reads with its "$type" in front of the
  // fields, so that it can be written back as the same type.
  std::any record;
  std::vector<std::any> records;
  // References read as the path of their target, or as null when there is none. A Ref to a
  // component is written with the path of the object that holds it.
  Ref<SceneObject> target;
  Ref<TextElement> text;
  std::vector<Ref<TextElement>> texts;
  TemplateRef prefab;
  // One value for the whole process, which no fixture resets. A test that changes it has to put 7
  // back.
  static inline int shared = 7;

  // Takes two different kinds of parameter, so the cases can get the number of arguments, the
  // first kind or the second kind wrong one at a time.
  float Scale(float f, int n) { return f * static_cast<float>(n); }
  // Returns void, which the caller of invoke sees as a null Value.
  void Reset() { count = 0; }
  std::string Greet(const std::string& who) { return label + " " + who; }
  // Returns the position it has just stored, so a case can check the result while
  // OperationsActOnTheInstance checks the state left behind.
  Vec3 Shift(Vec3 by) { return where = where + by; }
  // Takes a whole record as its argument. The parameter's type is already known, so the JSON for
  // it carries no "$type", unlike a value for a std::any field.
  int CountInners(ReflRecord r) { return static_cast<int>(r.inners.size()); }
  // Const, so that pointers to const member functions go through operation() as well.
  int Twice() const { return count * 2; }
  // Throws something other than a conversion error, to see that invoke lets an operation's own
  // exception through.
  void Fail() { throw std::runtime_error("cannot do that now"); }

  // The order of the calls is the order in which a whole component reads back, with speed first. A
  // property with a setter can be written: doubled stores v / 2, so 10 sets count to 5, and an odd
  // 7 would set 3 and read back as 6. A property without one, such as summary, refuses writes as
  // read-only.
  static void Declare(Declaration<ReflProbe>& d) {
    d.field("speed", &ReflProbe::speed)
        .field("count", &ReflProbe::count)
        .field("on", &ReflProbe::on)
        .field("label", &ReflProbe::label)
        .field("uv", &ReflProbe::uv)
        .field("where", &ReflProbe::where)
        .field("turn", &ReflProbe::turn)
        .field("tint", &ReflProbe::tint)
        .field("samples", &ReflProbe::samples)
        .field("flags", &ReflProbe::flags)
        .field("triple", &ReflProbe::triple)
        .field("table", &ReflProbe::table)
        .field("inner", &ReflProbe::inner)
        .field("inners", &ReflProbe::inners)
        .field("record", &ReflProbe::record)
        .field("records", &ReflProbe::records)
        .field("target", &ReflProbe::target)
        .field("text", &ReflProbe::text)
        .field("texts", &ReflProbe::texts)
        .field("prefab", &ReflProbe::prefab)
        .classField("shared", &ReflProbe::shared)
        .property<int>(
            "doubled", [](const ReflProbe& p) { return p.count * 2; },
            [](ReflProbe& p, int v) { p.count = v / 2; })
        .property<std::string>(
            "summary", [](const ReflProbe& p) { return p.label + ":" + std::to_string(p.count); })
        .operation("Scale", &ReflProbe::Scale)
        .operation("Reset", &ReflProbe::Reset)
        .operation("Greet", &ReflProbe::Greet)
        .operation("Shift", &ReflProbe::Shift)
        .operation("CountInners", &ReflProbe::CountInners)
        .operation("Twice", &ReflProbe::Twice)
        .operation("Fail", &ReflProbe::Fail);
  }
};
HADAL_REGISTER_COMPONENT(ReflProbe);

// Declares one field and one operation, so that both can be looked for again on the derived type.
class ReflBaseComp : public Component {
  HADAL_COMPONENT(ReflBaseComp)
 public:
  float baseSpeed = 1;
  void Bump() { baseSpeed += 1; }
  static void Declare(Declaration<ReflBaseComp>& d) {
    d.field("baseSpeed", &ReflBaseComp::baseSpeed).operation("Bump", &ReflBaseComp::Bump);
  }
};
HADAL_REGISTER_COMPONENT(ReflBaseComp);

// Adds one field to the base's. Names are expected as baseSpeed, extra, and Bump must be callable
// through this type too.
class ReflDerivedComp : public ReflBaseComp {
  HADAL_COMPONENT(ReflDerivedComp)
 public:
  std::string extra = "e";
  static void Declare(Declaration<ReflDerivedComp>& d) {
    // Without the base call this type would declare extra alone, and the ReflectionBase tests
    // could not reach baseSpeed or Bump through it.
    d.base<ReflBaseComp>().field("extra", &ReflDerivedComp::extra);
  }
};
HADAL_REGISTER_COMPONENT(ReflDerivedComp);

// Resolves references against the world, as the console does.
struct WorldContext : FieldContext {
  // Keeps a reference, so the world has to outlive the context. The fixture ensures this by
  // declaring ctx after the engine.
  explicit WorldContext(World& w) : world(w) {}
  // Calls assign before it returns, so a reference is filled in as soon as set comes back. An
  // unknown path throws before assign runs, which leaves the field's assignment undone.
  void resolveObject(const std::string& path, std::function<void(SceneObject&)> assign) override {
    SceneObject* o = world.FindIncludingInactive(path);
    if (!o) throw FieldError("no object \"" + path + "\"");
    assign(*o);
  }
  // Accepts each name but "Missing", so the prefab cases need no real template: "Lamp" passes and
  // "Missing" gives the error.
  bool templateExists(const std::string& name) const override { return name != "Missing"; }
  World& world;
};

// Gives each test a fresh engine with one object, "Probe", that holds a ReflProbe. The object gets
// no TextElement, and the wrong-kind cases for text and texts depend on that.
class ReflectionTest : public ::testing::Test {
 protected:
  const ComponentType& type = ComponentTypeOf<ReflProbe>();
  // A misspelt name in a test throws std::logic_error, which the FieldError handlers do not catch,
  // so it cannot pass for an expected failure.
  const FieldInfo& Field(std::string_view name) {
    const FieldInfo* f = type.members().field(name);
    if (!f) throw std::logic_error("no field " + std::string(name));
    return *f;
  }
  // Two steps: access turns the component into the field's location, and the field's type reads a
  // Value from there. Set goes the same way and hands over ctx as well, which resolves references
  // and collects warnings.
  Value Get(std::string_view name) { return Field(name).type->get(Field(name).access(&probe)); }
  void Set(std::string_view name, const Value& v) {
    Field(name).type->set(Field(name).access(&probe), v, ctx);
  }
  // Follows "a.b.2.c" as the console does.
  Cursor Walk(const std::string& path) {
    // A cursor pairs an address with the type that can read it. The walk starts at the component
    // itself, so the first step picks one of its fields.
    Cursor cur{static_cast<Component*>(&probe), &type};
    std::size_t start = 0;
    for (;;) {
      const std::size_t dot = path.find('.', start);
      // Without a further dot the length is npos and substr takes the rest. "inners.1.count" is
      // stepped as "inners", "1" and "count", each step starting from the cursor the last one
      // returned. A step that leads nowhere throws and ends the walk.
      cur =
          cur.type->step(cur.ptr, path.substr(start, dot == std::string::npos ? dot : dot - start));
      if (dot == std::string::npos) return cur;
      start = dot + 1;
    }
  }

  // Members are built in the order written: the engine, an object in its world, the component on
  // that object, then the context for the same world. Each initializer uses an earlier member, so
  // the order must stay.
  test::TestEngine t;
  SceneObject& object = t.world().CreateObject("Probe");
  ReflProbe& probe = object.AddComponent<ReflProbe>();
  WorldContext ctx{t.world()};
};

// ---- Every kind round-trips
// ------------------------------------------------------------------------

struct RoundTrip {
  const char* field;
  const char* written;  // JSON given to set
  const char* read;     // JSON that get gives back
};

// GoogleTest picks this up by its name and the argument's type, and prints a case as field = value
// instead of its raw bytes.
void PrintTo(const RoundTrip& c, std::ostream* os) {
  *os << c.field << " = " << c.written;
}

// Joins the probe's world with the table of cases. Each case runs as its own test with a new
// probe, so no write carries over to the next.
class FieldRoundTripTest : public ReflectionTest,
                           public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(FieldRoundTripTest, ReadsBackWhatWasWritten) {
  const RoundTrip& c = GetParam();
  ASSERT_NO_THROW(Set(c.field, ParseJson(c.written)));
  // Both sides pass through ToJson, so spacing in the table does not matter. The difference
  // between 3 and 3.0 still does, which is how a float written as -3 is checked to read as -3.0.
  EXPECT_EQ(ToJson(Get(c.field)), ToJson(ParseJson(c.read)));
  // The streamed part is evaluated on failure alone, so front() is not called on an empty list.
  EXPECT_TRUE(ctx.warnings.empty()) << ctx.warnings.front();
  // And what was read writes back to the same.
  Set(c.field, Get(c.field));
  // Matters where the form read differs from the form written: a tint given as three numbers reads
  // as four, and those four have to be accepted too.
  EXPECT_EQ(ToJson(Get(c.field)), ToJson(ParseJson(c.read)));
}

// Where the two texts differ, the field's kind decides the form: floats read with a point, whole
// numbers without, and map keys sorted. 2147483647 is the largest 32-bit int. An empty string
// written to a component reference clears it, so it reads as null.
INSTANTIATE_TEST_SUITE_P(
    Reflection, FieldRoundTripTest,
    ::testing::Values(
        RoundTrip{"speed", "2.25", "2.25"},
        RoundTrip{"speed", "0.1", "0.1"},  // the float's shortest form, not 0.10000000149
        RoundTrip{"speed", "-3", "-3.0"}, RoundTrip{"speed", "1e-7", "1e-07"},
        RoundTrip{"count", "42", "42"},
        RoundTrip{"count", "-7.0", "-7"},  // a whole number written with a point
        RoundTrip{"count", "2147483647", "2147483647"}, RoundTrip{"on", "true", "true"},
        RoundTrip{"label", "\"Cabin \\\"B\\\" ü\"", "\"Cabin \\\"B\\\" ü\""},
        RoundTrip{"label", "\"\"", "\"\""}, RoundTrip{"uv", "[0.5, 2]", "[0.5, 2.0]"},
        RoundTrip{"where", "[1, -2.5, 300.25]", "[1.0, -2.5, 300.25]"},
        RoundTrip{"turn", "[0, 0.7071068, 0, 0.7071068]", "[0.0, 0.7071068, 0.0, 0.7071068]"},
        RoundTrip{"tint", "[0.5, 0.25, 1]", "[0.5, 0.25, 1.0, 1.0]"},  // alpha defaults to 1
        RoundTrip{"tint", "[0, 0, 0, 0.5]", "[0.0, 0.0, 0.0, 0.5]"},
        RoundTrip{"samples", "[1.5, 2, -0.1]", "[1.5, 2.0, -0.1]"},
        RoundTrip{"samples", "[]", "[]"},
        RoundTrip{"flags", "[true, false, true]", "[true, false, true]"},
        RoundTrip{"triple", "[4, 5, 6]", "[4, 5, 6]"},
        RoundTrip{"table", "{\"b\": 2, \"a\": 1}", "{\"a\": 1, \"b\": 2}"},
        RoundTrip{"inner", "{\"count\": 2, \"label\": \"z\"}", "{\"count\": 2, \"label\": \"z\"}"},
        RoundTrip{"inners", "[{\"count\": 1, \"label\": \"a\"}, {\"count\": 2, \"label\": \"b\"}]",
                  "[{\"count\": 1, \"label\": \"a\"}, {\"count\": 2, \"label\": \"b\"}]"},
        RoundTrip{"record",
                  "{\"$type\": \"ReflectionTest.Record\", \"baseValue\": 4.5, \"inners\": "
                  "[{\"count\": 9, \"label\": \"n\"}]}",
                  "{\"$type\": \"ReflectionTest.Record\", \"baseValue\": 4.5, \"inners\": "
                  "[{\"count\": 9, \"label\": \"n\"}]}"},
        RoundTrip{"record", "null", "null"},
        RoundTrip{"records",
                  "[{\"$type\": \"ReflectionTest.Other\", \"flag\": true}, {\"$type\": "
                  "\"ReflectionTest.Record\", \"baseValue\": 1, \"inners\": []}]",
                  "[{\"$type\": \"ReflectionTest.Other\", \"flag\": true}, {\"$type\": "
                  "\"ReflectionTest.Record\", \"baseValue\": 1.0, \"inners\": []}]"},
        RoundTrip{"prefab", "\"Lamp\"", "\"Lamp\""}, RoundTrip{"target", "null", "null"},
        RoundTrip{"text", "\"\"", "null"}));

TEST_F(ReflectionTest, RecordsComeBackAsTheirOwnType) {
  // Each element names its own type, so one list may hold different records.
  Set("records", ParseJson(R"([{"$type": "ReflectionTest.Other", "flag": true},
      {"$type": "ReflectionTest.Record", "baseValue": 2, "inners": [{"count": 3, "label": "q"}]}])"));
  ASSERT_EQ(probe.records.size(), 2u);
  // The pointer form of any_cast gives null for another type instead of throwing, hence the two
  // null checks before the results are used.
  const auto* other = std::any_cast<ReflOther>(&probe.records[0]);
  const auto* record = std::any_cast<ReflRecord>(&probe.records[1]);
  ASSERT_NE(other, nullptr);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(other->flag);
  EXPECT_FLOAT_EQ(record->baseValue, 2);
  ASSERT_EQ(record->inners.size(), 1u);
  EXPECT_EQ(record->inners[0].label, "q");
  EXPECT_EQ(RecordCast<ReflOther>(probe.records[0]).flag, true);
  // Element 1 holds a ReflRecord, so asking for a ReflOther throws.
  EXPECT_THROW(RecordCast<ReflOther>(probe.records[1]), std::runtime_error);
}

TEST_F(ReflectionTest, TheRegistryKnowsRecordsByNameAndByType) {
  const auto& reg = RecordRegistry::Instance();
  const auto* byName = reg.find(std::string_view("ReflectionTest.Record"));
  const auto* byType = reg.find(std::type_index(typeid(ReflRecord)));
  ASSERT_NE(byName, nullptr);
  // Compares addresses: both lookups must lead to the same entry, not to two equal ones.
  EXPECT_EQ(byName, byType);
  EXPECT_EQ(reg.find(std::string_view("ReflectionTest.Inner")), nullptr);  // never registered
}

TEST_F(ReflectionTest, AWholeComponentReadsAsItsFieldsInDeclaredOrder) {
  const Value all = type.get(static_cast<Component*>(&probe));
  std::vector<std::string> keys;
  for (const auto& [k, v] : all.asObject()) keys.push_back(k);
  std::vector<std::string> declared;
  for (const auto& f : type.members().fields) declared.push_back(f.name);
  // Checks names and order together. Properties count as fields here, which is why summary can be
  // read from the whole object below.
  EXPECT_EQ(keys, declared);
  EXPECT_EQ(keys.front(), "speed");
  EXPECT_EQ(*all.find("summary"), Value("x:3"));
}

TEST_F(ReflectionTest, AWholeComponentIsSetFromAnObjectOfFields) {
  // A component takes a partial object without complaint. A record differs:
  // RecordMembersThatDoNotMatchAreWarnings expects a warning for a member left out.
  type.set(static_cast<Component*>(&probe), ParseJson(R"({"count": 5, "label": "L"})"), ctx);
  EXPECT_EQ(probe.count, 5);
  EXPECT_EQ(probe.label, "L");
  EXPECT_FLOAT_EQ(probe.speed, 1.5f);  // fields left out keep their values
  try {
    // An unknown name is an error for a component, though a mere warning inside a record. FAIL
    // returns from the test, so the handler is reached by a throw alone.
    type.set(static_cast<Component*>(&probe), ParseJson(R"({"cuont": 5})"), ctx);
    FAIL() << "an unknown field was accepted";
  } catch (const FieldError& e) {
    EXPECT_NE(std::string(e.what()).find("has no field \"cuont\""), std::string::npos) << e.what();
  }
  try {
    // The message has to name the field as well, since the caller passed a whole object and could
    // not tell which value was refused.
    type.set(static_cast<Component*>(&probe), ParseJson(R"({"count": "five"})"), ctx);
    FAIL() << "a string was accepted as a whole number";
  } catch (const FieldError& e) {
    EXPECT_NE(std::string(e.what()).find("field \"count\""), std::string::npos) << e.what();
  }
}

// ---- Wrong kinds
// --------------------------------------------------------------------------------------

struct WrongKind {
  const char* field;
  const char* written;
  const char* message;  // part of the FieldError's text
};

void PrintTo(const WrongKind& c, std::ostream* os) {
  *os << c.field << " = " << c.written;
}

class WrongKindTest : public ReflectionTest, public ::testing::WithParamInterface<WrongKind> {};

TEST_P(WrongKindTest, IsAFieldError) {
  const WrongKind& c = GetParam();
  // An exception of another type is not caught here and fails the case, so the kind of error is
  // checked along with its text.
  try {
    Set(c.field, ParseJson(c.written));
    FAIL() << "accepted " << c.written;
  } catch (const FieldError& e) {
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

// The messages tell integer from number: 5 is reported as integer, 1.5 as number. 1e39 is above
// the float maximum of about 3.4e38, and 3000000000 is above the int maximum of 2147483647. Errors
// inside a record name the record type and member. "Probe" is an object that exists but has no
// TextElement, so it fails later than "Nowhere", which is not found at all.
INSTANTIATE_TEST_SUITE_P(
    Reflection, WrongKindTest,
    ::testing::Values(
        WrongKind{"speed", "\"fast\"", "expected a number, got string"},
        WrongKind{"speed", "true", "expected a number, got bool"},
        WrongKind{"speed", "1e39", "out of range"},
        WrongKind{"count", "1.5", "expected a whole number, got number"},
        WrongKind{"count", "3000000000", "out of range"},
        WrongKind{"count", "null", "expected a whole number, got null"},
        WrongKind{"on", "1", "expected true or false, got integer"},
        WrongKind{"label", "5", "expected a string, got integer"},
        WrongKind{"uv", "[1, 2, 3]", "an array of 2 numbers"},
        WrongKind{"where", "[1, 2]", "an array of 3 numbers"},
        WrongKind{"where", "[1, \"a\", 3]", "expected a number, got string"},
        WrongKind{"where", "{\"x\": 1}", "an array of 3 numbers"},
        WrongKind{"turn", "[0, 0, 1]", "an array of 4 numbers"},
        WrongKind{"tint", "[1, 1]", "an array of 4 numbers"},
        WrongKind{"samples", "{\"a\": 1}", "expected an array, got object"},
        WrongKind{"samples", "[1, \"x\"]", "expected a number, got string"},
        WrongKind{"flags", "[true, 0]", "expected true or false"},
        WrongKind{"triple", "[1, 2]", "an array of 3 elements"},
        WrongKind{"table", "[1]", "expected an object, got array"},
        WrongKind{"table", "{\"a\": \"x\"}", "expected a whole number"},
        WrongKind{"inner", "3", "expected an object, got integer"},
        WrongKind{"inner", "{\"count\": \"x\", \"label\": \"\"}", "ReflectionTest.Inner.count"},
        WrongKind{"inners", "[{\"count\": 1, \"label\": 2}]", "ReflectionTest.Inner.label"},
        WrongKind{"record", "{\"baseValue\": 1}", "without its \"$type\""},
        WrongKind{"record", "{\"$type\": \"ReflectionTest.Nope\"}", "unknown record type"},
        WrongKind{"record", "{\"$type\": \"ReflectionTest.Other\", \"flag\": 3}",
                  "ReflectionTest.Other.flag"},
        WrongKind{"records", "[5]", "without its \"$type\""},
        WrongKind{"target", "5", "expected an object path, got integer"},
        WrongKind{"target", "\"Nowhere\"", "no object \"Nowhere\""},
        WrongKind{"text", "\"Probe\"", "\"Probe\" has no TextElement"},
        WrongKind{"texts", "[\"Probe\"]", "has no TextElement"},
        WrongKind{"prefab", "3", "expected a template name"},
        WrongKind{"prefab", "\"Missing\"", "no template named \"Missing\""},
        WrongKind{"doubled", "\"two\"", "expected a whole number"},
        WrongKind{"summary", "\"x\"", "read-only"}));

TEST_F(ReflectionTest, ValuesThatCannotBeWrittenAreFieldErrors) {
  // JSON has no form for NaN or infinity, so the read is refused instead of giving text that could
  // not be parsed back.
  probe.speed = std::numeric_limits<float>::quiet_NaN();
  EXPECT_THROW(Get("speed"), FieldError);
  probe.speed = std::numeric_limits<float>::infinity();
  EXPECT_THROW(Get("speed"), FieldError);
  // A std::any can hold any copyable value, but an int has no registered name to write as "$type".
  probe.record = 42;  // not a registered record type
  EXPECT_THROW(Get("record"), FieldError);
}

TEST_F(ReflectionTest, RecordMembersThatDoNotMatchAreWarnings) {
  // The serializer turns these into failures and the scene loader into errors; the record
  // itself still takes what it can.
  Set("inner", ParseJson(R"({"count": 4, "label": "k", "colour": "red"})"));
  // One warning for the unknown colour, while count and label from the same object are still
  // applied.
  ASSERT_EQ(ctx.warnings.size(), 1u);
  EXPECT_NE(ctx.warnings[0].find("has no field \"colour\""), std::string::npos) << ctx.warnings[0];
  EXPECT_EQ(probe.inner.count, 4);
  // Emptied so that the next check counts the second write alone.
  ctx.warnings.clear();
  Set("inner", ParseJson(R"({"count": 5})"));
  ASSERT_EQ(ctx.warnings.size(), 1u);
  EXPECT_NE(ctx.warnings[0].find("ReflectionTest.Inner.label is missing"), std::string::npos);
  EXPECT_EQ(probe.inner.count, 5);
}

// ---- Paths into values
// ---------------------------------------------------------------------------------

TEST_F(ReflectionTest, PathsStepIntoRecordsArraysMapsAndVectors) {
  // These three writes create the places the paths below lead to. Stepping does not add elements
  // or map entries, as StepsThatLeadNowhereAreFieldErrors shows.
  Set("inners", ParseJson(R"([{"count": 1, "label": "a"}, {"count": 2, "label": "b"}])"));
  Set("table", ParseJson(R"({"deep": 10})"));
  Set("record", ParseJson(R"({"$type": "ReflectionTest.Record", "baseValue": 0, "inners":
      [{"count": 0, "label": "r"}]})"));
  struct Step {
    const char* path;
    const char* written;
  };
  // The order counts for samples: the list starts empty, so it is written whole with two elements
  // before samples.1 can be reached.
  for (const Step& s :
       {Step{"inner.label", "\"deep\""}, Step{"inners.1.count", "20"}, Step{"where.y", "7.5"},
        Step{"tint.g", "0.25"}, Step{"uv.x", "3.0"}, Step{"triple.2", "9"},
        Step{"table.deep", "11"}, Step{"samples", "[1.0, 2.0]"}, Step{"samples.1", "4.0"},
        Step{"record.baseValue", "6.5"}, Step{"record.inners.0.label", "\"via any\""}}) {
    SCOPED_TRACE(s.path);
    const Cursor c = Walk(s.path);
    c.type->set(c.ptr, ParseJson(s.written), ctx);
    // Walks again from the probe instead of reusing the cursor, so the value is looked up afresh
    // after the write.
    EXPECT_EQ(ToJson(Walk(s.path).type->get(Walk(s.path).ptr)), ToJson(ParseJson(s.written)));
  }
  // Looks at the C++ members directly, since a get and a set that agreed on a wrong location would
  // pass the loop above.
  EXPECT_EQ(probe.inner.label, "deep");
  EXPECT_EQ(probe.inners[1].count, 20);
  EXPECT_FLOAT_EQ(probe.where.y, 7.5f);
  EXPECT_FLOAT_EQ(probe.tint.g, 0.25f);
  EXPECT_FLOAT_EQ(probe.uv.x, 3);
  EXPECT_EQ(probe.triple[2], 9);
  EXPECT_EQ(probe.table["deep"], 11);
  EXPECT_FLOAT_EQ(probe.samples[1], 4);
  // The path record.baseValue went through the std::any and into a field declared by the record's
  // base.
  EXPECT_FLOAT_EQ(RecordCast<ReflRecord>(probe.record).baseValue, 6.5f);
  EXPECT_EQ(RecordCast<ReflRecord>(probe.record).inners[0].label, "via any");
}

TEST_F(ReflectionTest, StepsThatLeadNowhereAreFieldErrors) {
  // One element makes 1 the first index out of range, which the message reports with the size.
  Set("inners", ParseJson(R"([{"count": 1, "label": "a"}])"));
  Set("flags", ParseJson("[true]"));
  struct Bad {
    const char* path;
    const char* message;
  };
  // Covers unknown names, bad indices, a missing map entry, plain values that have nothing inside,
  // and the empty record and reference the probe starts with.
  for (const Bad& b :
       {Bad{"nope", "has no member \"nope\""}, Bad{"inners.1", "index 1 is out of range (size 1)"},
        Bad{"inners.x", "\"x\" is not an index"}, Bad{"inners.-1", "is not an index"},
        Bad{"inner.colour", "has no member \"colour\""}, Bad{"where.w", "has no member \"w\""},
        Bad{"table.missing", "no entry \"missing\""}, Bad{"flags.0", "has no member"},
        Bad{"speed.x", "float has no member \"x\""},
        Bad{"record.baseValue", "has no member"},  // an empty record
        Bad{"target.active", "the reference is empty"}}) {
    SCOPED_TRACE(b.path);
    try {
      Walk(b.path);
      // Unlike FAIL, this does not return, so the remaining paths are still tried.
      ADD_FAILURE() << "reached " << b.path;
    } catch (const FieldError& e) {
      EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
    }
  }
}

// ---- References
// ---------------------------------------------------------------------------------------

TEST_F(ReflectionTest, ReferencesReadAsPathsAndFollowTheirTarget) {
  // Label is created under Panel, which makes its path Panel/Label.
  SceneObject& panel = t.world().CreateObject("Panel");
  SceneObject& label = t.world().CreateObject("Label", &panel);
  label.AddComponent<TextElement>().text = "042.00";
  SceneObject& other = t.world().CreateObject("Other");
  other.AddComponent<TextElement>().text = "second";

  Set("target", "Panel/Label");
  Set("text", "Panel/Label");
  // The list keeps the order given, so texts.0 is the one on Other and texts.1 the one on
  // Panel/Label.
  Set("texts", ParseJson(R"(["Other", "Panel/Label"])"));
  EXPECT_EQ(Get("target"), Value("Panel/Label"));
  EXPECT_EQ(Get("text"), Value("Panel/Label"));
  EXPECT_EQ(ToJson(Get("texts")), R"(["Other","Panel/Label"])");
  // The path names the object, but the reference ends up at the TextElement on it.
  EXPECT_EQ(probe.text.get(), label.GetComponent<TextElement>());

  auto read = [&](const std::string& path) {
    const Cursor c = Walk(path);
    return c.type->get(c.ptr);
  };
  // The first text is the probe's reference and the second a field of the component it points to.
  // From an object, the next step can be a component's type name, as in target.TextElement.text.
  EXPECT_EQ(read("text.text"), Value("042.00"));
  EXPECT_EQ(read("target.TextElement.text"), Value("042.00"));
  EXPECT_EQ(read("target.active"), Value(true));
  EXPECT_EQ(read("texts.0.text"), Value("second"));
  const Cursor c = Walk("texts.1.text");
  // Writes through the reference, so the change lands in the label's own component.
  c.type->set(c.ptr, "043.50", ctx);
  EXPECT_EQ(label.GetComponent<TextElement>()->text, "043.50");
}

TEST_F(ReflectionTest, AReferenceReadsEmptyOnceItsTargetIsDestroyed) {
  SceneObject& panel = t.world().CreateObject("Panel");
  panel.AddComponent<TextElement>();
  Set("target", "Panel");
  Set("text", "Panel");
  // The references are checked after a step of the engine, once the destruction has gone through.
  t.world().Destroy(panel);
  t.Step();
  EXPECT_FALSE(probe.target);
  EXPECT_FALSE(probe.text);
  // A default Value is null, the same as a reference that was never set.
  EXPECT_EQ(Get("target"), Value());
  EXPECT_EQ(Get("text"), Value());
  EXPECT_THROW(Walk("text.text"), FieldError);
}

TEST_F(ReflectionTest, AReferenceToADestroyedComponentReadsEmpty) {
  SceneObject& panel = t.world().CreateObject("Panel");
  TextElement& text = panel.AddComponent<TextElement>();
  Set("text", "Panel");
  // Removes the component alone. The panel is not destroyed, so the reference has to follow the
  // component and not just its object.
  t.world().Destroy(text);
  t.Step();
  EXPECT_FALSE(probe.text);
  EXPECT_EQ(Get("text"), Value());
}

// ---- Class-wide fields and properties
// -------------------------------------------------------------------

TEST_F(ReflectionTest, ClassWideFieldsAreSharedByEveryInstance) {
  ReflProbe& second = t.world().CreateObject("Second").AddComponent<ReflProbe>();
  const FieldInfo& f = Field("shared");
  EXPECT_TRUE(f.classWide);
  // Written through one instance and read through the other below, with the static member checked
  // in between.
  f.type->set(f.access(static_cast<Component*>(&probe)), 99, ctx);
  EXPECT_EQ(ReflProbe::shared, 99);
  EXPECT_EQ(f.type->get(f.access(static_cast<Component*>(&second))), Value(99));
  // Puts the default back, because the static outlives this test's engine.
  ReflProbe::shared = 7;
}

TEST_F(ReflectionTest, PropertiesGoThroughTheirGetterAndSetter) {
  // The setter halves the value, so 10 is stored as count 5.
  Set("doubled", 10);
  EXPECT_EQ(probe.count, 5);
  probe.count = 4;
  // Nothing is cached: after count changes directly, both properties are worked out again from 4.
  EXPECT_EQ(Get("doubled"), Value(8));
  EXPECT_EQ(Get("summary"), Value("x:4"));
}

// ---- Operations
// -----------------------------------------------------------------------------------------

struct OperationCase {
  const char* operation;
  const char* args;    // JSON array
  const char* result;  // JSON, or "!message" for a FieldError
};

void PrintTo(const OperationCase& c, std::ostream* os) {
  *os << c.operation << c.args;
}

class OperationTest : public ReflectionTest, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(OperationTest, TakesArgumentsAndReturnsValues) {
  const OperationCase& c = GetParam();
  // Checked before use, as a lookup that finds nothing gives null.
  const OperationInfo* op = type.members().operation(c.operation);
  ASSERT_NE(op, nullptr);
  const Value args = ParseJson(c.args);
  const std::string expected = c.result;
  // A leading "!" marks a case that must fail; the rest of the text is looked for in the error
  // message.
  if (expected[0] == '!') {
    try {
      op->invoke(static_cast<Component*>(&probe), args.asArray(), ctx);
      FAIL() << "accepted " << c.args;
    } catch (const FieldError& e) {
      EXPECT_NE(std::string(e.what()).find(expected.substr(1)), std::string::npos) << e.what();
    }
    // Ends the failing cases here, since the code below invokes again and parses the expected
    // result as JSON.
    return;
  }
  const Value result = op->invoke(static_cast<Component*>(&probe), args.asArray(), ctx);
  EXPECT_EQ(ToJson(result), ToJson(ParseJson(c.result)));
}

// Scale gives 2.5 * 2 = 5.0, and Twice gives 6 from the default count of 3. Shift returns exactly
// its argument because where starts at zero. The failing cases cover too few and too many
// arguments as well as wrong kinds, with the same messages as fields give.
INSTANTIATE_TEST_SUITE_P(
    Reflection, OperationTest,
    ::testing::Values(OperationCase{"Scale", "[2.5, 2]", "5.0"},
                      OperationCase{"Reset", "[]", "null"},
                      OperationCase{"Greet", "[\"diver\"]", "\"x diver\""},
                      OperationCase{"Shift", "[[1, 2, 3]]", "[1.0, 2.0, 3.0]"},
                      OperationCase{
                          "CountInners",
                          "[{\"baseValue\": 0, \"inners\": [{\"count\": 1, \"label\": \"\"}, "
                          "{\"count\": 2, \"label\": \"\"}]}]",
                          "2"},
                      OperationCase{"Twice", "[]", "6"},
                      OperationCase{"Scale", "[1]", "!expects 2 argument(s), got 1"},
                      OperationCase{"Reset", "[1]", "!expects 0 argument(s), got 1"},
                      OperationCase{"Scale", "[\"a\", 2]", "!expected a number, got string"},
                      OperationCase{"Scale", "[1, 2.5]", "!expected a whole number"},
                      OperationCase{"Shift", "[[1, 2]]", "!an array of 3 numbers"}));

TEST_F(ReflectionTest, OperationsActOnTheInstance) {
  type.members().operation("Reset")->invoke(static_cast<Component*>(&probe), {}, ctx);
  EXPECT_EQ(probe.count, 0);
  // Shifted twice by 1 from zero: x is 2 only if the second call finds what the first one stored.
  type.members().operation("Shift")->invoke(static_cast<Component*>(&probe),
                                            {ParseJson("[1, 0, 0]")}, ctx);
  type.members().operation("Shift")->invoke(static_cast<Component*>(&probe),
                                            {ParseJson("[1, 0, 0]")}, ctx);
  EXPECT_FLOAT_EQ(probe.where.x, 2);
  // What an operation throws reaches the caller as it was.
  EXPECT_THROW(type.members().operation("Fail")->invoke(static_cast<Component*>(&probe), {}, ctx),
               std::runtime_error);
}

// ---- Base-class declarations
// -------------------------------------------------------------------------

TEST(ReflectionBase, BaseFieldsComeFirstAndWorkThroughTheDerivedType) {
  // Builds its own engine, since the ReflectionTest fixture is tied to ReflProbe.
  test::TestEngine t;
  auto& comp = t.world().CreateObject("D").AddComponent<ReflDerivedComp>();
  const ComponentType& type = ComponentTypeOf<ReflDerivedComp>();
  std::vector<std::string> names;
  for (const auto& f : type.members().fields) names.push_back(f.name);
  EXPECT_EQ(names, (std::vector<std::string>{"baseSpeed", "extra"}));
  // The plain context is enough here, as neither field is a reference or a template name.
  FieldContext ctx;
  type.set(static_cast<Component*>(&comp), ParseJson(R"({"baseSpeed": 4, "extra": "y"})"), ctx);
  EXPECT_FLOAT_EQ(comp.baseSpeed, 4);
  EXPECT_EQ(comp.extra, "y");
  // baseSpeed was set to 4 above, so one Bump through the derived type leaves 5.
  type.members().operation("Bump")->invoke(static_cast<Component*>(&comp), {}, ctx);
  EXPECT_FLOAT_EQ(comp.baseSpeed, 5);
  EXPECT_EQ(ToJson(type.get(static_cast<Component*>(&comp))), R"({"baseSpeed":5.0,"extra":"y"})");
}

TEST(ReflectionBase, ABaseTypeMatchesDerivedComponents) {
  test::TestEngine t;
  SceneObject& o = t.world().CreateObject("D");
  auto& comp = o.AddComponent<ReflDerivedComp>();
  // A type matches components of classes derived from it, and not those of an unrelated class.
  EXPECT_TRUE(ComponentTypeOf<ReflBaseComp>().matches(comp));
  EXPECT_FALSE(ComponentTypeOf<ReflProbe>().matches(comp));
  // A path step by the base's name reaches the derived component, with the derived fields.
  const Cursor c = SceneObjectDesc().step(&o, "ReflBaseComp");
  // The cursor carries the component's actual type and not the one asked for, which is what makes
  // extra reachable in the next line.
  EXPECT_EQ(c.type, &ComponentTypeOf<ReflDerivedComp>());
  // Compares addresses, so the step must land on this component's own member and not on a copy.
  EXPECT_EQ(c.type->step(c.ptr, "extra").ptr, &comp.extra);
  EXPECT_EQ(o.GetComponent<ReflBaseComp>(), &comp);
}

TEST(ReflectionBase, RecordBasesComeFirstToo) {
  // Fetched by C++ type, so no "$type" appears in the JSON below; that name is written when the
  // record sits in a std::any.
  const TypeDesc& desc = TypeOf<ReflRecord>();
  ReflRecord r;
  r.baseValue = 1.25f;
  r.inners.push_back({3, "c"});
  EXPECT_EQ(ToJson(desc.get(&r)), R"({"baseValue":1.25,"inners":[{"count":3,"label":"c"}]})");
  ReflRecord back;
  FieldContext ctx;
  desc.set(&back, desc.get(&r), ctx);
  // No warnings means that the names read out match the declared members, with none missing and
  // none unknown, the base's included.
  EXPECT_TRUE(ctx.warnings.empty());
  EXPECT_FLOAT_EQ(back.baseValue, 1.25f);
  EXPECT_EQ(back.inners[0].count, 3);
}

}  // namespace
}  // namespace hadal

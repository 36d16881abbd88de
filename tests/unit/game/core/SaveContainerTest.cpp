// The progress file: every record type round-trips through the container's JSON text exactly,
// and anything that does not convert cleanly is an error rather than a partial result.
#include <gtest/gtest.h>

#include "game/core/PositionedId.h"
#include "game/core/SaveLoadManagerScript.h"
#include "game/core/SaveRecords.h"
#include "support/CaseName.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

using Container = SaveLoadManagerScript::SaveDataClass;
namespace r = records;

// Sends save containers, maps from an id to a std::any record, through Serialize and Deserialize
// and expects the same records back. OneOfEach supplies the full container, and ExpectSame
// compares one entry before and after the trip as its own type. Other tests give damaged text or
// values that cannot be written, where a std::runtime_error is the only accepted result. The last
// ones check the name-and-position ids that PositionedId makes, and they alone need an engine,
// because they place real objects.
Container OneOfEach() {
  Container c;
  c.Data["Fake_Sub"] = r::SubController::SubData{12.5f, -3.25f, 0.1f, 270.0f};
  c.Data["Main_Computer"] = r::MainComputerController::MainComputerData{355.0f, 5.0f};
  // One third has no exact binary or short decimal form, so text with too few digits would come
  // back as a different float and fail the exact comparison.
  c.Data["Depth_Meter"] = r::DepthMeterScript::DepthData{0.3333333f};
  c.Data["Oxygen_Indicator"] = r::OxIndicatorScript::OxData{2};
  c.Data["Light(1.00, 2.00, 3.00)"] = r::LightControlScript::LightControlData{true};
  c.Data["Outside_Manager"] = r::OutsideManagerScript::OutsideData{0.25f, 1.0f};
  // Mixed flags, so that two unlike fields swapped on the way show up; all true would hide it.
  c.Data["Player_Event_Manager"] = r::PlayerEventScript::EventData{false, true, true, false, true};
  c.Data["Node1(10.00, 0.00, 20.00)"] = r::NodeScript::NodeData{true};
  c.Data["Steam_Manager"] = r::SteamEffectManager::SteamManagerData{{true, false, true}};
  c.Data["Fire(0.00, 0.00, 0.00)"] = r::FireTriggerScript::FireTriggerData{true};
  c.Data["Eye(0.00, 0.00, 0.00)"] = r::MonsterEyeTriggerScript::EyeTriggerData{true};
  c.Data["Ox(0.00, 0.00, 0.00)"] = r::OxygenTriggerScript::SteamTriggerData{true};
  c.Data["Prox(0.00, 0.00, 0.00)"] = r::ProxTriggerScript::ProxTriggerData{true};
  c.Data["Rise(0.00, 0.00, 0.00)"] = r::RisingWaterTriggerScript::RiseTriggerData{true};
  c.Data["Sound(0.00, 0.00, 0.00)"] = r::SoundTriggerScript::SoundTriggerData{true};
  c.Data["Steam(0.00, 0.00, 0.00)"] = r::SteamTriggerScript::SteamTriggerData{true};
  c.Data["Teleport(0.00, 0.00, 0.00)"] = r::TeleportTriggerScript::TeleportTriggerData{true};
  return c;
}

// The caller must name the very type stored in a under id, because x is used without a null check.
// The pointer form of any_cast gives null for any other type, so a record that came back wrong is
// reported with its id. A failed ASSERT leaves only this function, and the caller goes on to the
// next record.
template <class R>
void ExpectSame(const Container& a, const Container& b, const std::string& id) {
  ASSERT_TRUE(b.Data.count(id)) << id;
  const R* x = std::any_cast<R>(&a.Data.at(id));
  const R* y = std::any_cast<R>(&b.Data.at(id));
  ASSERT_NE(y, nullptr) << id << " came back as another type";
  EXPECT_TRUE(*x == *y) << id;
}

TEST(SaveContainer, EveryRecordTypeRoundTripsAsItsOwnType) {
  const Container before = OneOfEach();
  const std::string text = SaveLoadManagerScript::Serialize(before);
  EXPECT_NE(text.find('\n'), std::string::npos) << "pretty-printed";
  const Container after = SaveLoadManagerScript::Deserialize<Container>(text);
  // Equal sizes, together with each id being found below, also rule out extra entries.
  ASSERT_EQ(after.Data.size(), before.Data.size());
  ExpectSame<r::SubController::SubData>(before, after, "Fake_Sub");
  ExpectSame<r::MainComputerController::MainComputerData>(before, after, "Main_Computer");
  ExpectSame<r::DepthMeterScript::DepthData>(before, after, "Depth_Meter");
  ExpectSame<r::OxIndicatorScript::OxData>(before, after, "Oxygen_Indicator");
  ExpectSame<r::LightControlScript::LightControlData>(before, after, "Light(1.00, 2.00, 3.00)");
  ExpectSame<r::OutsideManagerScript::OutsideData>(before, after, "Outside_Manager");
  ExpectSame<r::PlayerEventScript::EventData>(before, after, "Player_Event_Manager");
  ExpectSame<r::NodeScript::NodeData>(before, after, "Node1(10.00, 0.00, 20.00)");
  ExpectSame<r::SteamEffectManager::SteamManagerData>(before, after, "Steam_Manager");
  ExpectSame<r::FireTriggerScript::FireTriggerData>(before, after, "Fire(0.00, 0.00, 0.00)");
  ExpectSame<r::MonsterEyeTriggerScript::EyeTriggerData>(before, after, "Eye(0.00, 0.00, 0.00)");
  ExpectSame<r::OxygenTriggerScript::SteamTriggerData>(before, after, "Ox(0.00, 0.00, 0.00)");
  ExpectSame<r::ProxTriggerScript::ProxTriggerData>(before, after, "Prox(0.00, 0.00, 0.00)");
  ExpectSame<r::RisingWaterTriggerScript::RiseTriggerData>(before, after, "Rise(0.00, 0.00, 0.00)");
  ExpectSame<r::SoundTriggerScript::SoundTriggerData>(before, after, "Sound(0.00, 0.00, 0.00)");
  ExpectSame<r::SteamTriggerScript::SteamTriggerData>(before, after, "Steam(0.00, 0.00, 0.00)");
  ExpectSame<r::TeleportTriggerScript::TeleportTriggerData>(before, after,
                                                            "Teleport(0.00, 0.00, 0.00)");
  // The same text again: nothing is lost or reordered by a second trip.
  EXPECT_EQ(SaveLoadManagerScript::Serialize(after), text);
}

// Both structs are named SteamTriggerData and hold the same value here, so only the outer class
// tells them apart. A type tag made from the inner name alone would bring one back as the other.
TEST(SaveContainer, TheTwoSteamTriggerRecordsStayDistinct) {
  Container c;
  c.Data["a"] = r::OxygenTriggerScript::SteamTriggerData{true};
  c.Data["b"] = r::SteamTriggerScript::SteamTriggerData{true};
  const Container back =
      SaveLoadManagerScript::Deserialize<Container>(SaveLoadManagerScript::Serialize(c));
  EXPECT_NE(std::any_cast<r::OxygenTriggerScript::SteamTriggerData>(&back.Data.at("a")), nullptr);
  EXPECT_NE(std::any_cast<r::SteamTriggerScript::SteamTriggerData>(&back.Data.at("b")), nullptr);
}

struct BadText {
  const char* name;
  const char* text;
};

class BadProgressText : public ::testing::TestWithParam<BadText> {};

// A class derived from std::runtime_error passes too, but any other kind of exception fails the
// test.
TEST_P(BadProgressText, IsAnErrorNotAPartialContainer) {
  EXPECT_THROW(SaveLoadManagerScript::Deserialize<Container>(GetParam().text), std::runtime_error);
}

INSTANTIATE_TEST_SUITE_P(
    Progress, BadProgressText,
    ::testing::Values(
        BadText{"Empty", ""}, BadText{"NotJson", "{\"Data\": "}, BadText{"NotAnObject", "[1, 2]"},
        BadText{"NoData", "{}"}, BadText{"UnknownType", R"({"Data": {"x": {"$type": "Nope"}}})"},
        BadText{"NoType", R"({"Data": {"x": {"Did": true}}})"},
        BadText{"WrongFieldKind", R"({"Data": {"x": {"$type": "NodeScript.NodeData", "Did": 1}}})"},
        BadText{"MissingField", R"({"Data": {"x": {"$type": "SubController.SubData",
                 "MyPosX": 1, "MyPosY": 2, "MyPosZ": 3}}})"},
        BadText{"ExtraField",
                R"({"Data": {"x": {"$type": "NodeScript.NodeData", "Did": true, "More": 1}}})"},
        BadText{
            "FractionalInt",
            R"({"Data": {"x": {"$type": "OxIndicatorScript.OxData", "CurrentIndicator": 1.5}}})"}),
    [](const auto& info) { return info.param.name; });

TEST(SaveContainer, AValueThatCannotBeWrittenIsAnErrorBeforeAnyText) {
  Container c;
  // JSON has no number for infinity.
  c.Data["x"] = r::DepthMeterScript::DepthData{std::numeric_limits<float>::infinity()};
  EXPECT_THROW(SaveLoadManagerScript::Serialize(c), std::runtime_error);
  Container unregistered;
  // std::any takes the int without complaint, so the mistake can only be caught when Serialize
  // runs.
  unregistered.Data["y"] = 42;  // not a record type
  EXPECT_THROW(SaveLoadManagerScript::Serialize(unregistered), std::runtime_error);
}

TEST(SaveContainer, StoredFloatsComeBackBitForBit) {
  Container c;
  // Six fixed decimals would turn 1e-7 into 0.000000, and 3.4e38 lies just under the largest
  // float.
  const float values[] = {0.1f, 1.0f / 3.0f, -123.456f, 1e-7f, 3.4e38f};
  for (float v : values) {
    c.Data["d"] = r::DepthMeterScript::DepthData{v};
    const Container back =
        SaveLoadManagerScript::Deserialize<Container>(SaveLoadManagerScript::Serialize(c));
    // The comparison is exact on purpose, as a tolerance would hide a lost digit. None of the
    // values is zero or NaN, so equality means the same bits.
    EXPECT_EQ(std::any_cast<r::DepthMeterScript::DepthData>(back.Data.at("d")).CurrentLerp, v);
  }
}

struct IdCase {
  const char* name;
  Vec3 position;
  const char* expected;
};

class PositionedIdTest : public ::testing::TestWithParam<IdCase> {};

TEST_P(PositionedIdTest, NameThenWorldPositionToTwoDecimals) {
  test::TestEngine t;
  t.Open("Ids", R"({"objects": []})");
  SceneObject& parent = t.world().CreateObject("Parent");
  // Moves the parent off the origin so that local and world positions differ. Case A at world x
  // 0.004 has local x -0.996, which would print as -1.00 instead of 0.00.
  parent.transform().setLocalPosition({1, 0, 0});
  SceneObject& o = t.world().CreateObject(GetParam().name, &parent);
  o.transform().setPosition(GetParam().position);
  EXPECT_EQ(PositionedId(o), GetParam().expected);
}

// Plain two-decimal formatting would print -0.004 as -0.00, so row A requires the sign of a
// rounded zero to go. Big rounds 12345.678 up to 12345.68 and takes no thousands separator.
INSTANTIATE_TEST_SUITE_P(
    Ids, PositionedIdTest,
    ::testing::Values(IdCase{"Vent2", {10.5f, -2, 300.25f}, "Vent2(10.50, -2.00, 300.25)"},
                      IdCase{"A", {0.004f, 0, -0.004f}, "A(0.00, 0.00, 0.00)"},
                      IdCase{"Big", {12345.678f, 1, 2}, "Big(12345.68, 1.00, 2.00)"}),
    test::NamedBy<&IdCase::name>());

}  // namespace
}  // namespace hadal

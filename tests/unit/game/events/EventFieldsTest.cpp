// Every component of the world events declares its fields in the game's declared order: scene
// files, the console and saved records go by these names.
#include <gtest/gtest.h>

#include "support/SubTestSupport.h"

namespace hadal {
namespace {

using test::FieldsCase;

// Checks the field names of the event components, with one test for each component type listed. A
// FieldsCase pairs a type name with its field names; the list at the bottom feeds the pairs to a
// single test body, which passes each one to the shared helper from the test support. A new
// component is covered by adding a case to that list, and the body stays as it is.
class EventComponentFields : public ::testing::TestWithParam<FieldsCase> {};

// The body names no component, so a failure is told apart by its case name, such as
// Events/EventComponentFields.AreDeclaredInOrder/FireScript.
TEST_P(EventComponentFields, AreDeclaredInOrder) {
  test::ExpectDeclaredInOrder(GetParam());
}

// The order inside a list is part of the expectation, so a field added to a component goes at its
// declared position here too. The last argument names each test after its type. GoogleTest wants
// such names unique and made of letters, digits or underscores, so a type can be listed once and a
// name with namespace colons would be refused.
INSTANTIATE_TEST_SUITE_P(
    Events, EventComponentFields,
    ::testing::Values(
        FieldsCase{"FireTriggerScript", {"MyData", "Manager"}},
        FieldsCase{"MonsterEyeTriggerScript", {"MyData", "Cont"}},
        FieldsCase{"OxygenTriggerScript", {"MyData", "Ox"}},
        FieldsCase{"ProxTriggerScript", {"MyData", "Sensor", "ProxTime", "SubE", "Sound"}},
        FieldsCase{"RisingWaterTriggerScript", {"MyData", "Rise", "MyGoal"}},
        FieldsCase{"SoundTriggerScript", {"MyData", "MySound"}},
        FieldsCase{"SteamTriggerScript", {"MyData", "Manager", "MySteam"}},
        FieldsCase{"TeleportTriggerScript",
                   {"MyData", "TeleportCoors", "FakeSub", "Mouse", "TeleportSound"}},
        FieldsCase{"FireManagerScript",
                   {"Fires", "Intensity", "GrowFire", "GrowFireSpeed", "CurrentIndex",
                    "ExtinguishSpeed", "FireSound", "IgniteCaption", "OutCaption"}},
        // Effects (the flames' particles) is the game's own addition after the others.
        FieldsCase{"FireScript", {"MyIntensity", "MyLight", "OGIntensity", "Manager", "Effects"}},
        FieldsCase{"FireDamagerScript",
                   {"DamageTick", "DamageTimer", "PHealth", "MyDamage", "MyFire"}},
        FieldsCase{"SteamEffectManager", {"MyData", "Steam", "Burst"}},
        FieldsCase{"RisingWaterScript", {"Goals", "CurrentGoal", "Move", "MoveSpeed"}},
        FieldsCase{"MonsterModelScript", {"MoveSpeed", "amactive", "MyRenderer"}},
        FieldsCase{"MonsterModelTriggerScript",
                   {"ModelScript",
                    "DoActivate",
                    "Player",
                    "Blocker",
                    "FinalWaitTime",
                    "FinalMusic",
                    "FinalUI",
                    "Mixer",
                    "DoingFinalSequence",
                    "AttackDelayTimer",
                    "DoingAttackDelay",
                    "BreachSound",
                    "MonsterGaspSound",
                    "BloodExplode",
                    "BloodSpray",
                    "Knock",
                    "KnockEvery",
                    "KnockCaption",
                    "Mouse",
                    "_player",
                    "DEFAULT_MAP_CATEGORY_INDEX"}},
        FieldsCase{"FinalCanvasScript",
                   {"Groups", "Times", "FadeTimes", "MyTimer", "CurrentGroup", "EndCanvas", "Nodes",
                    "LogLine", "AllLoggedText", "SomeLoggedText"}}),
    [](const auto& c) { return std::string(c.param.type); });

}  // namespace
}  // namespace hadal

// Every submarine component declares all its fields, in the game's declared order: scene files,
// the console and saved records all go by these names.
#include <gtest/gtest.h>

#include "support/SubTestSupport.h"

namespace hadal {
namespace {

using test::FieldsCase;

// Pins the declared field names of the submarine components, one parameterised test per component.
// Each FieldsCase pairs a component's type name with its expected list, and the single test body
// hands that pair to the shared helper for comparison. The lists are written out by hand, so they
// form a second, independent statement of the names. Whoever renames, adds, removes or moves a
// declared field has to change the matching list as well, and should first consider the scenes and
// saved records that use the old name.
class SubComponentFields : public ::testing::TestWithParam<FieldsCase> {};

// The body holds no knowledge of any component: GetParam supplies one row, and the helper does the
// comparing. As every row is a test of its own, a mismatch in one component does not keep the
// others from being checked.
TEST_P(SubComponentFields, AreDeclaredInOrder) {
  test::ExpectDeclaredInOrder(GetParam());
}

// The order inside a row is part of what is expected, while the order of the rows themselves
// carries no meaning. Names are spelled exactly as declared, with their differing styles: _player,
// plr and DEFAULT_MAP_CATEGORY_INDEX must not be tidied here alone. The type also serves as the
// test's name suffix through the lambda at the end, so a component may have one row only, and its
// type must consist of letters, digits and underscores. A new component gets a new row;
// HeadingDialScript, with the single name FakeSub, shows the smallest form.
INSTANTIATE_TEST_SUITE_P(
    Sub, SubComponentFields,
    ::testing::Values(
        FieldsCase{"SubController",
                   {"loadingScreen",
                    "MoveVector",
                    "RotateVector",
                    "AccelSpeed",
                    "RotateAccelSpeed",
                    "MaxMoveSpeed",
                    "MaxRotSpeed",
                    "xCoors",
                    "yCoors",
                    "Angle",
                    "DirectionDecay",
                    "RotationDecay",
                    "Proximities",
                    "ProxText",
                    "ProxBlinkers",
                    "Comp",
                    "MotorForwardSound",
                    "MotorLeftSound",
                    "MotorRightSound",
                    "WaterForwardSound",
                    "WaterLeftSound",
                    "WaterRightSound",
                    "DoingEye",
                    "RotateSoundDirection",
                    "EyeQuad",
                    "FakeBlocker",
                    "MainComp",
                    "MonsterImpact",
                    "MonsterAttack",
                    "MonsterAttackMusic",
                    "ProximityMaxDistance",
                    "ProximityLayers",
                    "MonsterAttackDelay",
                    "DoAttack",
                    "LightCont",
                    "Mouse",
                    "Dead",
                    "SubDieSound",
                    "DeadWaitTime",
                    "DeadText",
                    "FireDeathText",
                    "FireDieSound",
                    "LastCheckpointPosition",
                    "_player",
                    "_isLoadingMenuScene",
                    "DEFAULT_MAP_CATEGORY_INDEX",
                    "MyData"}},
        FieldsCase{"SubMovementButtonScript",
                   {"Direction", "Rotate", "SubC", "ButtonPressed", "VisualButton", "startingPos",
                    "ButtonResetCount", "ButtonSound"}},
        FieldsCase{"HeadingDialScript", {"FakeSub"}},
        FieldsCase{"SubEffectsScript",
                   {"FakeSub", "ProxRight", "ProxLeft", "ProxUp", "ProxDown", "MyProxTime"}},
        FieldsCase{"BlinkerScript",
                   {"MyDelay", "SpeedTimer", "OnMat", "OffMat", "BlinkState", "DoingBlink", "Rend",
                    "BlinkSound"}},
        FieldsCase{"MainComputerController",
                   {"TargetMat", "RenderTex", "RotationAmount", "CameraPole", "Camera",
                    "DefaultTex", "HorCoors", "VertCoors", "PictureDelay", "TakePictureSound",
                    "NMan", "SMan", "VisualAnimator", "PictureDelayTimer", "TakingPicture",
                    "MyData", "PhotoLog", "LoggedSound", "MissedSound"}},
        FieldsCase{"CameraButtonScript", {"TakePictureButton", "RotateDir", "Comp", "ButtonSound"}},
        FieldsCase{"DepthMeterScript", {"MyData", "Positions", "Indicator"}},
        FieldsCase{"OxIndicatorScript",
                   {"Indicators", "Mats", "Sound", "Rends", "OffMat", "MyData"}},
        FieldsCase{"LightControlScript",
                   {"MyData", "EmergencyMat", "MainLight", "Bulb", "EmergencyLight"}},
        FieldsCase{"FlickerLightScript",
                   {"FlickerTime", "FlickerRange", "FlickerTimer", "MyLight", "VaryTime",
                    "PlaySound", "aud"}},
        FieldsCase{"InteriorSoundscapeScript", {"MyTime", "MyTimer", "MyGoal", "MyAud"}},
        FieldsCase{"RemoteSoundScript",
                   {"MyAud", "SubCenter", "FakeSub", "MaxRange", "MinRange", "MyClip", "MyVolume",
                    "AudioTemplate", "Loop", "Caption", "CaptionSeconds"}},
        FieldsCase{"OutsideManagerScript",
                   {"AmbientTint", "AmbientMat", "LerpSpeed", "Lerp", "HatchOpenY", "HatchClosedY",
                    "HatchCloseSpeed", "HatchLerp", "Hatch", "HatchCloseSound", "MyData"}},
        FieldsCase{"TwirlManagerScript", {"MyTwirl", "TwirlAmount"}},
        FieldsCase{"TwirlTrigger", {"plr", "MaxRange", "MaxTwirl", "Manager"}},
        FieldsCase{"MirrorRotation", {"MirrorThis", "MirrorMainCamera"}},
        FieldsCase{"SubSoundScript", {"PitchRange", "VolumeRange", "CurrentIndex", "Aud"}},
        FieldsCase{"CheckpointTriggerScript", {"MyData", "Save", "SaveDelay"}}),
    [](const auto& info) { return std::string(info.param.type); });

}  // namespace
}  // namespace hadal

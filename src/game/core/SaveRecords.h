// Every save record of the game. Each is a plain value record named after the component that
// owns it (that component aliases it as its nested record type, e.g. SubController::SubData);
// kTypeName is how the progress file names the record's type, so that loading re-creates
// exactly that type.
#pragma once

#include <vector>

#include "platform/Reflection.h"

namespace hadal::records {

// Makes a record with one flag that starts false. The # operator turns the arguments into text, so
// (NodeScript, NodeData, Did) gives the type name "NodeScript.NodeData" and the field key "Did";
// renaming an argument therefore changes the stored text too. Each use opens its owner's
// namespace, which lets two owners have a record of the same name, as SteamTriggerData does.
#define HADAL_BOOL_RECORD(Owner, Record, Field)                                      \
  namespace Owner {                                                                  \
  struct Record {                                                                    \
    static constexpr const char* kTypeName = #Owner "." #Record;                     \
    bool Field = false;                                                              \
    static void Declare(Declaration<Record>& d) { d.field(#Field, &Record::Field); } \
    friend bool operator==(const Record&, const Record&) = default;                  \
  };                                                                                 \
  }

namespace SubController {
// The sub's place as plain numbers. Only one angle is kept, so pitch and roll are not part of the
// record.
struct SubData {
  // Leaves out the enclosing hadal::records. Progress already written holds this text, so it has
  // to stay as it is even if the C++ type moves.
  static constexpr const char* kTypeName = "SubController.SubData";
  float MyPosX = 0, MyPosY = 0, MyPosZ = 0, MyRotY = 0;
  // Lists by hand what is stored: a new member needs its own line here as well.
  static void Declare(Declaration<SubData>& d) {
    d.field("MyPosX", &SubData::MyPosX)
        .field("MyPosY", &SubData::MyPosY)
        .field("MyPosZ", &SubData::MyPosZ)
        .field("MyRotY", &SubData::MyRotY);
  }
  // Memberwise and exact, with no tolerance: 1.0f and 1.0001f differ, and a record holding a NaN
  // does not even equal itself.
  friend bool operator==(const SubData&, const SubData&) = default;
};
}  // namespace SubController

namespace MainComputerController {
struct MainComputerData {
  static constexpr const char* kTypeName = "MainComputerController.MainComputerData";
  float HorRot = 0, VertRot = 0;
  static void Declare(Declaration<MainComputerData>& d) {
    d.field("HorRot", &MainComputerData::HorRot).field("VertRot", &MainComputerData::VertRot);
  }
  // The defaulted comparison picks up a new member by itself, unlike the list in Declare.
  friend bool operator==(const MainComputerData&, const MainComputerData&) = default;
};
}  // namespace MainComputerController

namespace DepthMeterScript {
struct DepthData {
  static constexpr const char* kTypeName = "DepthMeterScript.DepthData";
  float CurrentLerp = 0;
  static void Declare(Declaration<DepthData>& d) {
    d.field("CurrentLerp", &DepthData::CurrentLerp);
  }
  friend bool operator==(const DepthData&, const DepthData&) = default;
};
}  // namespace DepthMeterScript

namespace OxIndicatorScript {
struct OxData {
  static constexpr const char* kTypeName = "OxIndicatorScript.OxData";
  // A whole number, so it compares exactly, unlike the float records.
  int CurrentIndicator = 0;
  static void Declare(Declaration<OxData>& d) {
    d.field("CurrentIndicator", &OxData::CurrentIndicator);
  }
  friend bool operator==(const OxData&, const OxData&) = default;
};
}  // namespace OxIndicatorScript

// Expands to LightControlScript::LightControlData with the key "LightOff"; no semicolon follows
// because the macro ends with a namespace's closing brace.
HADAL_BOOL_RECORD(LightControlScript, LightControlData, LightOff)

namespace OutsideManagerScript {
struct OutsideData {
  static constexpr const char* kTypeName = "OutsideManagerScript.OutsideData";
  // Both values travel in one record, so a load hands them back together.
  float Lerp = 0, HatchLerp = 0;
  static void Declare(Declaration<OutsideData>& d) {
    d.field("Lerp", &OutsideData::Lerp).field("HatchLerp", &OutsideData::HatchLerp);
  }
  friend bool operator==(const OutsideData&, const OutsideData&) = default;
};
}  // namespace OutsideManagerScript

namespace PlayerEventScript {
struct EventData {
  static constexpr const char* kTypeName = "PlayerEventScript.EventData";
  // Five independent flags; a fresh record has all of them false.
  bool DoingFirstPause = false, DidRadioChatter = false, DidFirstMusic = false, PressedMap = false,
       PressedBriefing = false;
  static void Declare(Declaration<EventData>& d) {
    d.field("DoingFirstPause", &EventData::DoingFirstPause)
        .field("DidRadioChatter", &EventData::DidRadioChatter)
        .field("DidFirstMusic", &EventData::DidFirstMusic)
        .field("PressedMap", &EventData::PressedMap)
        .field("PressedBriefing", &EventData::PressedBriefing);
  }
  friend bool operator==(const EventData&, const EventData&) = default;
};
}  // namespace PlayerEventScript

HADAL_BOOL_RECORD(NodeScript, NodeData, Did)

namespace SteamEffectManager {
struct SteamManagerData {
  static constexpr const char* kTypeName = "SteamEffectManager.SteamManagerData";
  // Starts empty, not filled with false, so the length must be checked before indexing.
  std::vector<bool> Active;  // one flag per vent
  static void Declare(Declaration<SteamManagerData>& d) {
    d.field("Active", &SteamManagerData::Active);
  }
  // Length counts as well as content: an empty list and a list of one false are different records.
  friend bool operator==(const SteamManagerData&, const SteamManagerData&) = default;
};
}  // namespace SteamEffectManager

// The flag's name varies from trigger to trigger (Did, DidFire, DidSound), and each is that
// record's own stored key.
HADAL_BOOL_RECORD(FireTriggerScript, FireTriggerData, DidFire)
HADAL_BOOL_RECORD(MonsterEyeTriggerScript, EyeTriggerData, DidEye)
// The oxygen trigger's record really is named SteamTriggerData.
HADAL_BOOL_RECORD(OxygenTriggerScript, SteamTriggerData, Did)
HADAL_BOOL_RECORD(ProxTriggerScript, ProxTriggerData, DidSound)
HADAL_BOOL_RECORD(RisingWaterTriggerScript, RiseTriggerData, Did)
HADAL_BOOL_RECORD(SoundTriggerScript, SoundTriggerData, DidSound)
HADAL_BOOL_RECORD(SteamTriggerScript, SteamTriggerData, DidSteam)
HADAL_BOOL_RECORD(TeleportTriggerScript, TeleportTriggerData, Did)
HADAL_BOOL_RECORD(CheckpointTriggerScript, CheckpointTriggerData, Did)

#undef HADAL_BOOL_RECORD

}  // namespace hadal::records

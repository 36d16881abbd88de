// Registers every save record type, so that a record held as "any value" is written with its
// type and read back as that type.
#include "game/core/SaveRecords.h"

namespace hadal::records {

HADAL_REGISTER_RECORD(SubController::SubData);
HADAL_REGISTER_RECORD(MainComputerController::MainComputerData);
HADAL_REGISTER_RECORD(DepthMeterScript::DepthData);
HADAL_REGISTER_RECORD(OxIndicatorScript::OxData);
HADAL_REGISTER_RECORD(LightControlScript::LightControlData);
HADAL_REGISTER_RECORD(OutsideManagerScript::OutsideData);
HADAL_REGISTER_RECORD(PlayerEventScript::EventData);
HADAL_REGISTER_RECORD(NodeScript::NodeData);
HADAL_REGISTER_RECORD(SteamEffectManager::SteamManagerData);
HADAL_REGISTER_RECORD(FireTriggerScript::FireTriggerData);
HADAL_REGISTER_RECORD(MonsterEyeTriggerScript::EyeTriggerData);
HADAL_REGISTER_RECORD(OxygenTriggerScript::SteamTriggerData);
HADAL_REGISTER_RECORD(ProxTriggerScript::ProxTriggerData);
HADAL_REGISTER_RECORD(RisingWaterTriggerScript::RiseTriggerData);
HADAL_REGISTER_RECORD(SoundTriggerScript::SoundTriggerData);
HADAL_REGISTER_RECORD(SteamTriggerScript::SteamTriggerData);
HADAL_REGISTER_RECORD(TeleportTriggerScript::TeleportTriggerData);
HADAL_REGISTER_RECORD(CheckpointTriggerScript::CheckpointTriggerData);

}  // namespace hadal::records

// Every name the game looks up at run time: scene objects, tags, input actions, scenes and
// mixer levels. They are written in the scene files, the bindings file and the mixer recipe as
// well, so a typo here would be a silent null reference or an action that always reads idle;
// keeping them in one place lets the scene check in the tests compare them with the data.
#pragma once

namespace hadal {

// Scene objects found by name. The scene check in the tests reads this header: every constant in
// the namespaces below needs a row there saying which scene holds it.
namespace ObjectName {
inline constexpr const char* Persist = "PERSIST";
inline constexpr const char* GameManager = "GameManager";
inline constexpr const char* CheckpointPrompt = "CheckpointPrompt";
inline constexpr const char* FakeSub = "FakeSub";
inline constexpr const char* SubCenter = "SubCenter";
inline constexpr const char* SubEffects = "SubEffects";
inline constexpr const char* MainComputer = "MainComputer";
inline constexpr const char* NodeManager = "NodeManager";
inline constexpr const char* PlayerCamera = "PlayerCamera";
inline constexpr const char* PlayerEventManager = "PlayerEventManager";
inline constexpr const char* Player = "Player";
inline constexpr const char* Note = "Note";
inline constexpr const char* TerminalCanvas = "TerminalCanvas";
inline constexpr const char* MapCanvas = "MapCanvas";
inline constexpr const char* BriefingCanvas = "BriefingCanvas";
inline constexpr const char* MonsterModelTrigger = "MonsterModelTrigger";
inline constexpr const char* MainControlsMobile = "MainControlsMobile";
inline constexpr const char* NodeMarkersWrapper = "NodeMarkersWrapper";
inline constexpr const char* MapBG = "MapBG";
inline constexpr const char* MapCoorsText = "MapCoorsText";
inline constexpr const char* FirstFade = "FirstFade";
inline constexpr const char* DeadScreen = "DeadScreen";
inline constexpr const char* OxygenIndicator = "OxygenIndicator";
inline constexpr const char* Music = "Music";
}  // namespace ObjectName

// Tags of scene objects.
namespace TagName {
inline constexpr const char* FakeSub = "FakeSubTag";
inline constexpr const char* InteractiveObject = "InteractiveObject";
inline constexpr const char* Node = "NodeTag";
inline constexpr const char* NodeMarker = "NodeMarker";
inline constexpr const char* Player = "Player";
}  // namespace TagName

// Animation clips that game code sets off by name.
namespace ClipName {
inline constexpr const char* Push = "DoPush";  // a cabin button sinking under the hand
}  // namespace ClipName

// Input actions of the bindings file.
namespace ActionName {
inline constexpr const char* Use = "Use";
inline constexpr const char* Esc = "Esc";
inline constexpr const char* Confirm = "Confirm";
inline constexpr const char* Cancel = "Cancel";
inline constexpr const char* Map = "Map";
inline constexpr const char* Briefing = "Briefing";
inline constexpr const char* Run = "Run";
inline constexpr const char* MovementX = "MovementX";
inline constexpr const char* MovementY = "MovementY";
inline constexpr const char* LookX = "LookX";
inline constexpr const char* LookY = "LookY";
inline constexpr const char* MapX = "MapX";
inline constexpr const char* MapY = "MapY";
inline constexpr const char* TerminalScroll = "TerminalScroll";  // the mouse wheel
inline constexpr const char* TerminalScrollStick = "TerminalScrollStick";
// Menu navigation, read by the UI input module and the title screen.
inline constexpr const char* UIHorizontal = "UIHorizontal";
inline constexpr const char* UIVertical = "UIVertical";
inline constexpr const char* UISubmit = "UISubmit";
inline constexpr const char* UICancel = "UICancel";
}  // namespace ActionName

// Scenes by name, in build order.
namespace SceneName {
inline constexpr const char* Boot = "Boot";
inline constexpr const char* Menu = "Menu";
inline constexpr const char* Intro = "IntroScene";
inline constexpr const char* Main = "MainScene";
}  // namespace SceneName

// The mixer's exposed levels, in decibels, and the groups sounds play through.
namespace MixerName {
inline constexpr const char* EnvironmentVolume = "EnvironmentVolume";
inline constexpr const char* MusicVolume = "MusicVolume";
inline constexpr const char* EnvironmentGroup = "Environment";
inline constexpr const char* MusicGroup = "Music";
}  // namespace MixerName

// Collision layers with a meaning of their own.
namespace LayerName {
// Rock, wrecks and hazards: the hull that strikes an object on this layer is lost, and the chart
// draws such objects as no-go water.
inline constexpr int Deadly = 9;
}  // namespace LayerName

// Keys of the storage mount (files on a phone, preference keys on a desktop).
namespace StorageKey {
inline constexpr const char* Progress = "progress";  // the save container
inline constexpr const char* Settings = "settings";  // the settings line
inline constexpr const char* Display = "display";    // the display settings, one line
// The player's options (game/common/PlayerOptions.h), one value a key.
inline constexpr const char* Brightness = "brightness";      // the final picture's gamma
inline constexpr const char* Comfort = "comfort";            // 1: calm flicker, swirl, shake
inline constexpr const char* FlashNotice = "flashnotice";    // 1: the notice has been shown
inline constexpr const char* CaptionStyle = "captionstyle";  // "small|medium|large,backing"
inline constexpr const char* Rumble = "rumble";              // 0 (off) to 1 (full)
inline constexpr const char* Headphones = "headphones";      // "auto", "on" or "off"
inline constexpr const char* NavAssist = "navassist";        // 1: range and bearing shown
}  // namespace StorageKey

}  // namespace hadal

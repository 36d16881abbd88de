// The player's options beyond the look settings line and the display line: brightness, comfort,
// captions' look, rumble, headphones and the navigation assist. Each is kept under a preference
// key of its own, so a damaged value costs only itself: it is named in the log, the option keeps
// its default for this run, and the stored text is left as it is until the player applies the
// page again.
//
// The options in force are class-wide (`OptionsInForce::current`): the settings page sets them
// when applied and raises `OptionsInForce::OnChanged`, and whatever acts on an option (the final
// pass, the captions, the controller's rumble, the sound device, the nav repeater) reads them then
// and at start.
#pragma once

#include <optional>
#include <string>

#include "platform/Event.h"

namespace hadal {

class IPreferenceStore;
class ILog;

enum class CaptionSize { Small, Medium, Large };
enum class HeadphonesMode { Auto, On, Off };

// The final picture's gamma that the brightness slider moves: 1 leaves it as drawn, more lifts
// the shadows.
inline constexpr float kMinGamma = 0.5f;
inline constexpr float kMaxGamma = 2.0f;

struct PlayerOptions {
  float gamma = 1.0f;
  // False until the player has set the brightness once: the first start shows the calibration
  // screen before the menu.
  bool brightnessSet = false;
  // Calms the emergency light's flicker, the screen swirl and the view's shake.
  bool comfort = false;
  // The notice about flashing light before the first dive has been shown.
  bool flashNoticeSeen = false;
  CaptionSize captionSize = CaptionSize::Medium;
  bool captionBacking = true;
  // The controller's rumble, 0 (off) to 1 (full).
  float rumble = 1.0f;
  HeadphonesMode headphones = HeadphonesMode::Auto;
  // The nav repeater also gives range and bearing to the node last read on the chart.
  bool navAssist = false;

  friend bool operator==(const PlayerOptions&, const PlayerOptions&) = default;
};

// The options in force in this run, and the announcement that the page changed them.
struct OptionsInForce {
  static inline PlayerOptions current{};
  static inline Event OnChanged;
};

// Reads every option's key; a missing key keeps the default, a damaged one is logged and keeps
// the default.
PlayerOptions ReadPlayerOptions(const IPreferenceStore& prefs, ILog* log);
// Writes every option's key (the caller saves the store).
void WritePlayerOptions(IPreferenceStore& prefs, const PlayerOptions& options);

// Saves the store the option keys were written to. A store that cannot be written is logged as
// "WHAT not saved: why"; the options stay in force for this run all the same.
void SaveOptionKeys(IPreferenceStore& prefs, ILog* log, const std::string& what);

// The stored texts, one per key, for the page, the console and the tests.
std::string CaptionSizeText(CaptionSize size);
std::optional<CaptionSize> ParseCaptionSize(const std::string& text);
std::string HeadphonesText(HeadphonesMode mode);
std::optional<HeadphonesMode> ParseHeadphones(const std::string& text);

}  // namespace hadal

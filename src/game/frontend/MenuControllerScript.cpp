/*
 * Runs the main menu and its settings page. The first frame finds or creates the objects kept
 * under fixed names, puts the stored display settings into force once per run, fills the size list
 * and reads the link buttons. Player settings travel as a comma-separated line between the store,
 * Persist and the page's controls; display settings have a second line under their own key.
 * Opening the page copies the current state into the controls, and only applying it reads them
 * back, so cancelling just closes the page. Starting or loading a dive sets a flag that blocks a
 * second start and stops the page's per-frame work.
 */
#include "game/frontend/MenuControllerScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "game/common/GameNames.h"
#include "game/common/NumberFormat.h"
#include "game/common/UiGroups.h"
#include "game/core/AndroidMounter.h"
#include "game/core/PersistScript.h"
#include "game/frontend/MenuMusicScript.h"
#include "game/sub/PhotoLogMemory.h"
#include "platform/Audio.h"
#include "platform/DataFile.h"
#include "platform/Log.h"
#include "platform/NumberText.h"
#include "platform/PreferenceStore.h"
#include "platform/Serializer.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(MenuControllerScript);

namespace {

// Used when no settings line is cached: invert off, sensitivity 1, field of view 65. LoadSettings
// reads three fields, so the fourth is carried along without being looked at.
constexpr const char* kDefaultSettingsLine = "0,1,65,144";

// Keeps empty fields so that positions stay true: "1,,2" gives "1", "" and "2", and an empty line
// gives one empty field. The result therefore has at least one element.
std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::string::size_type start = 0;
  for (;;) {
    const auto comma = line.find(',', start);
    // For the last field comma is npos, and the huge count this gives substr is cut to the end of
    // the line.
    fields.push_back(line.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return fields;
}

// The result is a view into the caller's text, so that text must outlive it.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  // from_chars takes no leading plus, so a single one is removed here: "+5" becomes "5". "+-5" and
  // a lone "+" stay as they are and are then refused by the number parse; the size test also
  // guards the look at s[1].
  if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
  return s;
}

// Whole-field parses: "12abc" is no number.
std::optional<int> ParseInt(const std::string& text) {
  const std::string_view s = Trimmed(text);
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Success alone is not enough, as from_chars stops at the first character it cannot use: "65.5"
  // reads as 65 with the end at the dot, and is refused. A number too large for int is refused
  // through ec.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Says nothing about range; callers must check the value themselves, in a way that also refuses
// nan.
std::optional<float> ParseFloat(const std::string& text) {
  const std::string_view s = Trimmed(text);
  return ParseFloatText(s);
}

// The values a setting may take: what its slider on the page can be set to.
struct SettingRange {
  float min, max;
  // Both ends belong to the range: with 50 to 90, 90 passes and 90.5 does not.
  bool Holds(float v) const { return std::isfinite(v) && v >= min && v <= max; }
  std::string Outside() const {
    return "outside " + GeneralText(min, 7) + " to " + GeneralText(max, 7);
  }
};

// The slider's own range; a menu without the slider holds the game's own limits.
SettingRange PageRange(const Slider* slider, float min, float max) {
  // Both limits must be finite before the slider is believed; otherwise the two given limits apply
  // together, never one from each source.
  if (slider && std::isfinite(slider->minValue) && std::isfinite(slider->maxValue))
    return {slider->minValue, slider->maxValue};
  return {min, max};
}

// This form, such as "1280x720", is the key of ResolutionLookup. Text passed to FillResolutions as
// the size to keep must be built the same way or it will not be found.
std::string ModeText(const DisplayMode& m) {
  return std::to_string(m.width) + "x" + std::to_string(m.height);
}

}  // namespace

std::string SensitivityToText(float value) {
  return GeneralText(value, 7);
}

// The field order is the contract with ReadDisplayLine: vsync, full screen, width, height, volume,
// captions, render scale. A new field has to go at the end, with a default in the reader, for
// stored lines to stay readable.
std::string WriteDisplayLine(const DisplaySettings& d) {
  return std::to_string(d.vsync ? 1 : 0) + "," + std::to_string(d.fullscreen ? 1 : 0) + "," +
         std::to_string(d.width) + "," + std::to_string(d.height) + "," +
         SensitivityToText(d.volume) + "," + std::to_string(d.captions ? 1 : 0) + "," +
         SensitivityToText(d.renderScale);
}

// All or nothing, unlike the settings line: one bad field refuses the whole line. Five fields are
// enough, so "1,0,1280,720,0.5" reads as vsync on, a 1280x720 window and half volume, with
// captions on and the default render scale filled in.
std::optional<DisplaySettings> ReadDisplayLine(const std::string& line) {
  const std::vector<std::string> f = SplitFields(line);
  if (f.size() < 5 || f.size() > 7) return std::nullopt;
  const auto vsync = ParseInt(f[0]), full = ParseInt(f[1]), w = ParseInt(f[2]), h = ParseInt(f[3]);
  const auto vol = ParseFloat(f[4]);
  // The volume test is written as a negated "inside the range" because every comparison with nan
  // is false; asking for "below 0 or above 1" would let nan through. The render scale below is
  // tested the same way.
  if (!vsync || !full || !w || !h || !vol || *w <= 0 || *h <= 0 || !(*vol >= 0 && *vol <= 1))
    return std::nullopt;
  const auto captions = f.size() >= 6 ? ParseInt(f[5]) : std::optional<int>(1);
  if (!captions || (*captions != 0 && *captions != 1)) return std::nullopt;
  const auto scale = f.size() == 7 ? ParseFloat(f[6]) : std::optional<float>(kDefaultRenderScale);
  if (!scale || !(*scale >= kMinRenderScale && *scale <= 1)) return std::nullopt;
  return DisplaySettings{*vsync != 0, *full != 0, *w, *h, *vol, *captions != 0, *scale};
}

void MenuControllerScript::Declare(Declaration<MenuControllerScript>& d) {
  // ResolutionCount further down is worked out from the map at each read, so there is no stored
  // count that could fall out of step with the list.
  d.field("menuButtonsWrapper", &MenuControllerScript::menuButtonsWrapper)
      .field("settingsButton", &MenuControllerScript::settingsButton)
      .field("loadingScreen", &MenuControllerScript::loadingScreen)
      .field("Music", &MenuControllerScript::Music)
      .field("MusicTemplate", &MenuControllerScript::MusicTemplate)
      .field("Mixer", &MenuControllerScript::Mixer)
      .field("PersistTemplate", &MenuControllerScript::PersistTemplate)
      .field("Persist", &MenuControllerScript::Persist)
      .field("SettingsCanvas", &MenuControllerScript::SettingsCanvas)
      .field("VsyncButton", &MenuControllerScript::VsyncButton)
      .field("FullscreenButton", &MenuControllerScript::FullscreenButton)
      .field("ResolutionText", &MenuControllerScript::ResolutionText)
      .field("SensitivitySlider", &MenuControllerScript::SensitivitySlider)
      .field("SensitivityText", &MenuControllerScript::SensitivityText)
      .field("VolumeSlider", &MenuControllerScript::VolumeSlider)
      .field("VolumeText", &MenuControllerScript::VolumeText)
      .field("InvertButton", &MenuControllerScript::InvertButton)
      .field("FovSlider", &MenuControllerScript::FovSlider)
      .field("FovText", &MenuControllerScript::FovText)
      .field("CaptionsButton", &MenuControllerScript::CaptionsButton)
      .field("RenderScaleButton", &MenuControllerScript::RenderScaleButton)
      .property<int>(
          "ResolutionCount",
          [](const MenuControllerScript& m) { return static_cast<int>(m.Resolutions.size()); })
      .field("ResolutionLookup", &MenuControllerScript::ResolutionLookup)
      .field("CurrentResolution", &MenuControllerScript::CurrentResolution)
      .field("MaxResolutions", &MenuControllerScript::MaxResolutions)
      .field("SettingsSound", &MenuControllerScript::SettingsSound)
      .field("ClickSound", &MenuControllerScript::ClickSound)
      .field("ContinueButton", &MenuControllerScript::ContinueButton)
      .field("TwitterButton", &MenuControllerScript::TwitterButton)
      .field("TwitterLabel", &MenuControllerScript::TwitterLabel)
      .field("SteamButton", &MenuControllerScript::SteamButton)
      .field("SteamLabel", &MenuControllerScript::SteamLabel)
      .field("LinksFile", &MenuControllerScript::LinksFile)
      .field("TwitterAddress", &MenuControllerScript::TwitterAddress)
      .field("SteamAddress", &MenuControllerScript::SteamAddress)
      .classField("alreadyChangedVol", &MenuControllerScript::alreadyChangedVol)
      .operation("LoadSettings", &MenuControllerScript::LoadSettings)
      .operation("ApplySettings", &MenuControllerScript::ApplySettings)
      .operation("GetResolutions", &MenuControllerScript::GetResolutions)
      .operation("GetWindowSizes", &MenuControllerScript::GetWindowSizes)
      .operation("SetResText", &MenuControllerScript::SetResText)
      .operation("ResUp", &MenuControllerScript::ResUp)
      .operation("ResDown", &MenuControllerScript::ResDown)
      .operation("StartGame", &MenuControllerScript::StartGame)
      .operation("LoadGame", &MenuControllerScript::LoadGame)
      .operation("QuitGame", &MenuControllerScript::QuitGame)
      .operation("LoadTwitter", &MenuControllerScript::LoadTwitter)
      .operation("LoadSteam", &MenuControllerScript::LoadSteam)
      .operation("PressSettings", &MenuControllerScript::PressSettings)
      .operation("CancelSettings", &MenuControllerScript::CancelSettings)
      .operation("SensitivityChange", &MenuControllerScript::SensitivityChange)
      .operation("FovChange", &MenuControllerScript::FovChange)
      .operation("VolumeChange", &MenuControllerScript::VolumeChange)
      .operation("VsyncChange", &MenuControllerScript::VsyncChange)
      .operation("FullscreenChange", &MenuControllerScript::FullscreenChange)
      .operation("InvertChange", &MenuControllerScript::InvertChange)
      .operation("CaptionsChange", &MenuControllerScript::CaptionsChange)
      .operation("RenderScaleChange", &MenuControllerScript::RenderScaleChange)
      .operation("SettingsLineFromPage", &MenuControllerScript::SettingsLineFromPage);
}

void MenuControllerScript::Log(const std::string& message) const {
  if (ILog* log = services().log) log->Write(LogLevel::Warning, message);
}

void MenuControllerScript::OnCreate() {
  // Stays null without an input service, so every use of _player checks it first.
  if (IInput* input = services().input) _player = &input->GetPlayer(0);
}

void MenuControllerScript::OnFirstFrame() {
  // The search takes in inactive objects, so a Persist that is switched off is still found and no
  // second one is made beside it.
  SceneObject* persist = world().FindIncludingInactive(ObjectName::Persist);
  if (!persist && !PersistTemplate.name.empty()) {
    persist = &world().Instantiate(PersistTemplate);
    // The name is what the next menu searches for; without it each visit would create another
    // copy.
    persist->setName(ObjectName::Persist);
  }
  Persist = persist ? persist->GetComponent<PersistScript>() : nullptr;

  if (IApplication* app = services().app) {
    app->SetPointerLocked(false);
    app->SetPointerVisible(true);
  }

  // The final sequence silences both groups; the menu after it must be heard again, and so
  // must a second dive in the same run.
  if (!alreadyChangedVol || MixerSilenced()) {
    // Reached on the first menu of the run or when both groups are found silenced. Otherwise the
    // mixer keeps the levels it has.
    if (IAudioMixer* mixer = Mixer.Get(services())) {
      mixer->SetFloat(MixerName::EnvironmentVolume, INITIAL_ENVIRONMENT_VOLUME);
      mixer->SetFloat(MixerName::MusicVolume, INITIAL_MUSIC_VOLUME);
    }
    if (!alreadyChangedVol) {
      // The display settings stored by an earlier run come into force once per run; a window
      // size chosen for this run (`--window`) stays.
      if (auto stored = StoredDisplay()) {
        // Zero is the mark for "leave the size alone": ApplyDisplay skips SetResolution for it
        // while the other stored settings still take effect.
        if (const IApplication* app = services().app; app && app->sizeChosenForRun())
          stored->width = stored->height = 0;
        ApplyDisplay(*stored);
      }
    }
    // The flag belongs to the class, not to this menu object, so a menu opened later in the same
    // run does not put the stored display settings into force again.
    alreadyChangedVol = true;
  }

  SceneObject* music = world().FindIncludingInactive(ObjectName::Music);
  if (!music && !MusicTemplate.name.empty()) {
    music = &world().Instantiate(MusicTemplate);
    music->setName(ObjectName::Music);
  }
  Music = music ? music->GetComponent<MenuMusicScript>() : nullptr;

  {
    // Comes after the stored settings were applied above, so that the list is built for the mode
    // and size they asked for.
    const DisplaySettings now = DisplayInForce();
    FillResolutions(now.fullscreen, std::to_string(now.width) + "x" + std::to_string(now.height));
  }
  ReadLinks();
  if (ContinueButton) {
    // Without a save the button is greyed and its label dimmed with it.
    const bool canContinue = !AndroidMounter::cachedProgress.empty();
    // Uses the same test as LoadGame, which checks it again for itself, so a press that arrives
    // without a save does nothing.
    ContinueButton->interactable = canContinue;
    for (SceneObject* child : ContinueButton->object().children())
      if (TextElement* label = child->GetComponent<TextElement>())
        label->color.a = canContinue ? 1.0f : DISABLED_LABEL_ALPHA;
  }
  LoadSettings();
  if (Music) Music->PlayMusic();
  StartRoutine(ApplyStoredVsyncAfterPacing());
}

void MenuControllerScript::OnFrame() {
  // The page counts as open only at an alpha of exactly 1, and PressSettings opens it only at
  // exactly 0; at any value between, neither acts. Once a dive is starting, cancel is ignored too.
  if (leaving_ || !SettingsCanvas || SettingsCanvas->alpha != 1) return;
  if (_player && _player->GetButtonDown(ActionName::UICancel)) {
    CancelSettings();
    return;
  }
  FollowDisplayInForce();
}

// Catches changes of the display made outside the page while it is open. The comparison is with
// the last state seen in force, not with the button's text, so a full-screen toggle the player has
// not applied yet is left alone until the display itself changes.
void MenuControllerScript::FollowDisplayInForce() {
  const IApplication* app = services().app;
  if (!app) return;
  const bool full = app->fullScreen();
  const DisplayMode size = app->resolution();
  if (full == shownFullScreen_ && size.width == shownSize_.width &&
      size.height == shownSize_.height)
    return;
  shownFullScreen_ = full;
  shownSize_ = size;
  if (FullscreenButton) FullscreenButton->text = BoolToText(full);
  // The new size becomes the chosen one, which replaces a size the player had picked but not
  // applied.
  FillResolutions(full, ModeText(size));
}

// The menu's pacing (60 fps, no vertical sync) is set by every menu's first frame; a stored
// vertical-sync choice comes after it, once all first-frame steps have run.
Routine MenuControllerScript::ApplyStoredVsyncAfterPacing() {
  co_await NextFrame();
  if (const auto stored = StoredDisplay())
    if (IApplication* app = services().app) app->SetVSyncCount(stored->vsync ? 1 : 0);
}

bool MenuControllerScript::MixerSilenced() const {
  IAudioMixer* mixer = Mixer.Get(services());
  float env = 0, music = 0;
  // A missing mixer or a level that cannot be read counts as not silenced, and one silent group is
  // not enough: both must be at or below the limit.
  if (!mixer || !mixer->GetFloat(MixerName::EnvironmentVolume, env) ||
      !mixer->GetFloat(MixerName::MusicVolume, music))
    return false;
  return env <= SILENCED_VOLUME && music <= SILENCED_VOLUME;
}

std::optional<DisplaySettings> MenuControllerScript::StoredDisplay() const {
  IPreferenceStore* prefs = services().prefs;
  // No stored line is the normal first-run case and passes without a warning; only a line that is
  // there but cannot be read is logged.
  if (!prefs || !prefs->HasKey(StorageKey::Display)) return std::nullopt;
  const std::string line = prefs->GetString(StorageKey::Display);
  auto d = ReadDisplayLine(line);
  if (!d)
    Log("display settings \"" + line +
        "\" are not five to seven valid fields; the display keeps its settings");
  return d;
}

// ---- The settings line ---------------------------------------------------------------------

void MenuControllerScript::LoadSettings() {
  std::string line = AndroidMounter::cachedSettings;
  if (line.empty()) {
    if (ILog* log = services().log)
      log->Write(LogLevel::Warning, "WARNING: Settings file not found");
    line = kDefaultSettingsLine;
  }
  // Without Persist there is nowhere to put the values. The check comes after the line was chosen,
  // so the missing-file warning is written either way.
  if (!Persist) return;
  const std::vector<std::string> f = SplitFields(line);
  // Field by field; the first that is missing, no number or outside what the page itself can
  // set ends the read, and what was read before it stays. A sensitivity of nan froze the view
  // for good and a field of view of 500 squeezed it into a distorted box.
  auto bad = [&](int field, const std::string& why) {
    // Fields are counted from 1 in the message. Each caller returns at once after this, which is
    // what leaves the later settings unchanged.
    Log("settings line \"" + line + "\": field " + std::to_string(field) + " is " + why +
        "; the later settings keep their values");
  };
  const std::string notANumber = "missing or not a number";
  const auto invert = f.size() > 0 ? ParseInt(f[0]) : std::nullopt;
  if (!invert) return bad(1, notANumber);
  // Stored as soon as it is read, before the next field is looked at: a line "1,abc,70" turns
  // invert on and leaves both sensitivity and field of view as they were.
  Persist->invert = *invert != 0;
  const auto sensitivity = f.size() > 1 ? ParseFloat(f[1]) : std::nullopt;
  if (!sensitivity) return bad(2, notANumber);
  // The limits come from the page's slider where there is one, so a value the page could not have
  // produced is refused rather than clamped.
  const SettingRange sensitivityRange =
      PageRange(SensitivitySlider.get(), MIN_SENSITIVITY, MAX_SENSITIVITY);
  if (!sensitivityRange.Holds(*sensitivity)) return bad(2, sensitivityRange.Outside());
  Persist->sensitivity = *sensitivity;
  const auto fov = f.size() > 2 ? ParseInt(f[2]) : std::nullopt;
  if (!fov) return bad(3, notANumber);
  const SettingRange fovRange = PageRange(FovSlider.get(), MIN_FOV, MAX_FOV);
  if (!fovRange.Holds(static_cast<float>(*fov))) return bad(3, fovRange.Outside());
  Persist->fov = *fov;
}

// Writes the fields in the order LoadSettings reads them. Invert on, a sensitivity of 1.5 and a
// field of view of 70.9 give "1,1.5,70,144". A missing control writes its default, not the value
// Persist holds.
std::string MenuControllerScript::SettingsLineFromPage() const {
  const int invert = BoolToInt(TextToBool(InvertButton ? InvertButton->text : "off"));
  const float sensitivity = SensitivitySlider ? SensitivitySlider->value() : 1.0f;
  const int fov = FovSlider ? static_cast<int>(FovSlider->value()) : 65;  // toward zero
  return std::to_string(invert) + "," + SensitivityToText(sensitivity) + "," + std::to_string(fov) +
         ",144";
}

void MenuControllerScript::ApplySettings() {
  const std::string line = SettingsLineFromPage();
  // Both branches aim at the same state, as ApplySettingsPressed reads the settings back from
  // cachedSettings and not from the page.
  if (AndroidMounter::me) {
    AndroidMounter::me->WriteFile(StorageKey::Settings, line);
  } else if (IPreferenceStore* prefs = services().prefs) {
    // A menu opened without the boot scene stores the line as the mount would.
    AndroidMounter::cachedSettings = line;
    prefs->SetString(StorageKey::Settings, line);
    // A failed save is logged and swallowed, so the choice still takes effect for this run and the
    // page still closes.
    try {
      prefs->Save();
    } catch (const std::exception& e) {
      Log(std::string("settings not saved: ") + e.what());
    }
  }
  const DisplaySettings display = DisplayFromPage();
  DisplaySettings toStore = display;
  if (const IApplication* app = services().app; app && app->sizeChosenForRun()) {
    // The size `--window` gave this run is not the player's choice: unless the page picked
    // another, the stored size stays for the runs after this one.
    const DisplaySettings now = DisplayInForce();
    // Both reads must come before the new line is stored and applied, or they would return the new
    // values. Example: stored 1920x1080, this run started at 800x600 and the size untouched on the
    // page; 1920x1080 is stored again while 800x600 stays in force. With nothing stored yet, the
    // run's size is what gets stored.
    const auto stored = StoredDisplay();
    if (stored && display.width == now.width && display.height == now.height) {
      toStore.width = stored->width;
      toStore.height = stored->height;
    }
  }
  if (IPreferenceStore* prefs = services().prefs) {
    prefs->SetString(StorageKey::Display, WriteDisplayLine(toStore));
    try {
      prefs->Save();
    } catch (const std::exception& e) {
      Log(std::string("display settings not saved: ") + e.what());
    }
  }
  // Takes the page's values, not toStore, whose size may be the one meant for later runs.
  ApplyDisplay(display);
  StartRoutine(ApplySettingsPressed());
}

Routine MenuControllerScript::ApplySettingsPressed() {
  // Carries the applied line into Persist before the page closes and OnSettingsDisabled is raised,
  // so listeners that look at Persist then find the new values.
  LoadSettings();
  ClosePage();
  co_await NextFrame();
}

void MenuControllerScript::GetResolutions() {
  Resolutions.clear();
  ResolutionLookup.clear();
  MaxResolutions = 0;
  IApplication* app = services().app;
  if (!app) return;
  int lastWidth = 0, lastHeight = 0, key = 0;
  for (const DisplayMode& m : app->FullScreenModes()) {
    // Drops a mode that is neither wider nor taller than the last one kept, which also folds
    // repeats of one size into a single entry. After 1280x720, a second 1280x720 is skipped while
    // 1280x1024 is kept for its height. The result depends on the order in which the modes arrive.
    if (m.width <= lastWidth && m.height <= lastHeight) continue;
    lastWidth = m.width;
    lastHeight = m.height;
    // Keys run from 0 without gaps up to MaxResolutions; ResUp and ResDown rely on this when they
    // step by one.
    Resolutions[key] = m;
    ResolutionLookup[ModeText(m)] = key;
    MaxResolutions = key;
    ++key;
  }
  // An index left over from a longer list would point at nothing, so it falls back to the first
  // entry.
  if (CurrentResolution > MaxResolutions) CurrentResolution = 0;
}

void MenuControllerScript::GetWindowSizes() {
  std::vector<DisplayMode> sizes;
  if (const IApplication* app = services().app) {
    const DisplayMode desktop = app->desktopMode();
    for (const DisplayMode& m : WINDOW_SIZES)
      if (m.width <= desktop.width && m.height <= desktop.height) sizes.push_back(m);
    // The window may have a size that is not in the table, for instance after being dragged. It is
    // appended without regard to order or repeats, as ListResolutions sorts and removes doubles.
    if (const DisplayMode own = app->resolution();
        !app->fullScreen() && own.width > 0 && own.height > 0)
      sizes.push_back({own.width, own.height, 0});
  }
  ListResolutions(std::move(sizes));
}

// Takes the list by value because it sorts it, and because FillResolutions passes modes that came
// out of the very map cleared here.
void MenuControllerScript::ListResolutions(std::vector<DisplayMode> modes) {
  // Smallest area first, and the narrower one first for equal areas: 1024x768 (786432) comes
  // before 1280x720 (921600), and 1200x800 before 1280x750, both 960000. The last key is therefore
  // the largest size.
  std::stable_sort(modes.begin(), modes.end(), [](const DisplayMode& a, const DisplayMode& b) {
    const long areaA = static_cast<long>(a.width) * a.height;
    const long areaB = static_cast<long>(b.width) * b.height;
    return areaA != areaB ? areaA < areaB : a.width < b.width;
  });
  Resolutions.clear();
  ResolutionLookup.clear();
  MaxResolutions = 0;
  int key = 0;
  for (const DisplayMode& m : modes) {
    if (ResolutionLookup.contains(ModeText(m))) continue;  // one entry for each size
    Resolutions[key] = m;
    ResolutionLookup[ModeText(m)] = key;
    MaxResolutions = key;
    ++key;
  }
  if (CurrentResolution > MaxResolutions) CurrentResolution = 0;
}

// Gives an empty string when the list has no such entry; FillResolutions finds no match for it and
// falls back to the last entry.
std::string MenuControllerScript::ChosenResolution() const {
  const auto it = Resolutions.find(CurrentResolution);
  return it != Resolutions.end() ? ModeText(it->second) : "";
}

// Rebuilds the list for the given mode, which may be one the player has only toggled to, and
// selects the size named by keep.
void MenuControllerScript::FillResolutions(bool fullscreen, const std::string& keep) {
  if (fullscreen) {
    GetResolutions();
  } else {
    GetWindowSizes();
  }
  const DisplaySettings now = DisplayInForce();
  const DisplayMode inForce{now.width, now.height, 0};
  // The size in force is added only when the list is for the mode in force. A full-screen size the
  // display does not list would otherwise be missing, and the page would show and apply another
  // one.
  if (now.fullscreen == fullscreen && inForce.width > 0 && inForce.height > 0 &&
      !ResolutionLookup.contains(ModeText(inForce))) {
    std::vector<DisplayMode> modes;
    for (const auto& [key, mode] : Resolutions) modes.push_back(mode);
    modes.push_back(inForce);
    ListResolutions(std::move(modes));
  }
  const auto it = ResolutionLookup.find(keep);
  // A size the new list lacks is replaced by the last entry. With an empty list the index is 0 and
  // SetResText leaves the old text standing.
  CurrentResolution = it != ResolutionLookup.end() ? it->second : MaxResolutions;
  SetResText();
}

void MenuControllerScript::SetResText() {
  const auto it = Resolutions.find(CurrentResolution);
  if (ResolutionText && it != Resolutions.end()) ResolutionText->text = ModeText(it->second);
}

void MenuControllerScript::ResUp() {
  // Wraps round at the end: with MaxResolutions 3, 3 goes to 0. With an empty or one-entry list it
  // stays at 0.
  CurrentResolution = CurrentResolution + 1 > MaxResolutions ? 0 : CurrentResolution + 1;
  SetResText();
  if (ClickSound) ClickSound->Play();
}

void MenuControllerScript::ResDown() {
  CurrentResolution = CurrentResolution - 1 < 0 ? MaxResolutions : CurrentResolution - 1;
  SetResText();
  if (ClickSound) ClickSound->Play();
}

// ---- Display settings ---------------------------------------------------------------------

DisplaySettings MenuControllerScript::DisplayFromPage() const {
  // Starts from the state in force, so a control missing from the page leaves its setting
  // unchanged instead of resetting it.
  DisplaySettings d = DisplayInForce();
  if (VsyncButton) d.vsync = TextToBool(VsyncButton->text);
  if (FullscreenButton) d.fullscreen = TextToBool(FullscreenButton->text);
  if (const auto it = Resolutions.find(CurrentResolution); it != Resolutions.end()) {
    d.width = it->second.width;
    d.height = it->second.height;
  }
  if (VolumeSlider) d.volume = VolumeSlider->value();
  if (CaptionsButton) d.captions = TextToBool(CaptionsButton->text);
  if (RenderScaleButton) d.renderScale = TextToRenderScale(RenderScaleButton->text);
  return d;
}

// Vsync, window and render scale are asked of the running services, while volume and captions come
// from the stored line. Only without a readable stored line is the volume taken from the listener.
DisplaySettings MenuControllerScript::DisplayInForce() const {
  DisplaySettings d;
  if (const IApplication* app = services().app) {
    d.vsync = app->vSyncCount() > 0;
    d.fullscreen = app->fullScreen();
    const DisplayMode size = app->resolution();
    d.width = size.width;
    d.height = size.height;
  }
  if (const IRenderer* renderer = services().renderer) d.renderScale = renderer->renderScale();
  // The master volume may be faded down by a loading screen; the chosen level is the stored one.
  if (const auto stored = StoredDisplay()) {
    d.volume = stored->volume;
    d.captions = stored->captions;
  } else if (const IAudio* audio = services().audio)
    d.volume = audio->listenerVolume();
  return d;
}

// Captions are not handled here; they take effect through the stored line, which is why
// ApplySettings stores before it applies. A width or height of 0 leaves the size as it is.
void MenuControllerScript::ApplyDisplay(const DisplaySettings& d) {
  if (IApplication* app = services().app) {
    app->SetVSyncCount(d.vsync ? 1 : 0);
    if (d.width > 0 && d.height > 0) app->SetResolution({d.width, d.height, 0});
    app->SetFullScreen(d.fullscreen);
  }
  if (IAudio* audio = services().audio) audio->SetListenerVolume(d.volume);
  if (IRenderer* renderer = services().renderer) renderer->SetRenderScale(d.renderScale);
}

// ---- The main menu --------------------------------------------------------------------------

void MenuControllerScript::StartGame() {
  if (leaving_) return;
  // Nothing in this file clears the flag again, so from here on neither StartGame nor LoadGame
  // acts a second time on this menu.
  leaving_ = true;
  if (_player) {
    _player->SetCategoryEnabled(DEFAULT_MAP_CATEGORY_INDEX, true);
    _player->SetCategoryEnabled(MENU_MAP_CATEGORY_INDEX, false);
  }
  if (Music) Music->FadingOut = true;
  if (Persist)  // a new dive starts a new photo log
    if (PhotoLogMemory* photos = Persist->object().GetComponent<PhotoLogMemory>()) photos->Clear();
  world().LoadScene(SceneName::Intro);
}

void MenuControllerScript::LoadGame() {
  if (AndroidMounter::cachedProgress.empty() || leaving_) return;
  leaving_ = true;
  if (_player) {
    _player->SetCategoryEnabled(DEFAULT_MAP_CATEGORY_INDEX, true);
    _player->SetCategoryEnabled(MENU_MAP_CATEGORY_INDEX, false);
  }
  if (Music) Music->FadingOut = true;
  if (Persist) {
    // The request is left on Persist before the scene load is asked for. Unlike StartGame, this
    // path leaves the photo log alone.
    Persist->LoadName = StorageKey::Progress;
    Persist->DoLoad = true;
  }
  if (loadingScreen) loadingScreen->SetActive(true);
  world().LoadSceneAsync(SceneName::Main)->allowActivation = true;
}

void MenuControllerScript::QuitGame() {
  if (IApplication* app = services().app) app->Quit();
}

void MenuControllerScript::LoadTwitter() {
  // ReadLinks leaves the address empty when the link was missing or refused, so a press that still
  // gets here does nothing.
  if (IApplication* app = services().app; app && !TwitterAddress.empty())
    app->OpenURL(TwitterAddress);
}

void MenuControllerScript::LoadSteam() {
  if (IApplication* app = services().app; app && !SteamAddress.empty()) app->OpenURL(SteamAddress);
}

namespace {
// Accepts only the two lower-case web schemes with something after them, and no blanks or control
// characters anywhere in the text. The cast matters where char is signed: bytes above 0x7f would
// be negative there and count as control characters.
bool IsWebLink(const std::string& a) {
  if (a.rfind("http://", 0) != 0 && a.rfind("https://", 0) != 0) return false;
  const auto rest = a.substr(a.find("//") + 2);
  if (rest.empty()) return false;
  for (char c : a)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  return true;
}
}  // namespace

// The links file: [{"label": "...", "address": "https://..."}, ...], first the profile page,
// then the storefront page.
void MenuControllerScript::ReadLinks() {
  // Both links start empty, and an empty address hides its button, so a short list, an unreadable
  // file or no file at all needs no handling of its own.
  std::vector<std::pair<std::string, std::string>> links(2);
  if (!LinksFile.empty()) {
    const std::string path = services().assetDir + "/" + LinksFile;
    try {
      const Value doc = JsonSerializer().Parse(ReadDataFile(path));
      if (!doc.isArray()) throw std::runtime_error("is not a list of links");
      // Entries after the second are ignored. An entry that is no object, or a label or address
      // that is no string, simply leaves its part empty.
      for (std::size_t i = 0; i < links.size() && i < doc.asArray().size(); ++i) {
        const Value& e = doc.asArray()[i];
        const Value* label = e.isObject() ? e.find("label") : nullptr;
        const Value* address = e.isObject() ? e.find("address") : nullptr;
        if (label && label->isString()) links[i].first = label->asString();
        if (address && address->isString()) links[i].second = address->asString();
      }
    } catch (const std::exception& e) {
      Log("links file " + LinksFile + " " + e.what() + "; the link buttons are hidden");
    }
  }
  auto place = [](const std::pair<std::string, std::string>& link, std::string& address,
                  SceneObject* button, TextElement* label) {
    // Overwrites the address field in every case, so a value set on the component before the first
    // frame does not survive. An empty label, by contrast, keeps the text the button already has.
    address = IsWebLink(link.second) ? link.second : "";
    if (label && !link.first.empty()) label->text = link.first;
    if (button) button->SetActive(!address.empty());
  };
  place(links[0], TwitterAddress, TwitterButton.get(), TwitterLabel.get());
  place(links[1], SteamAddress, SteamButton.get(), SteamLabel.get());
}

// ---- The settings page ----------------------------------------------------------------------

void MenuControllerScript::PressSettings() {
  if (!SettingsCanvas || SettingsCanvas->alpha != 0) return;
  // Reads the cached line again first, so that the controls filled below show the stored settings
  // and not what an earlier, cancelled visit left in them.
  LoadSettings();
  if (Persist) {
    if (InvertButton) InvertButton->text = BoolToText(Persist->invert);
    if (SensitivitySlider) SensitivitySlider->SetValue(Persist->sensitivity);
    // One decimal comes from the format and the closing zero is fixed text, so the second decimal
    // carries no value. SensitivityChange must use the same form, or the label would jump at the
    // first move of the slider.
    if (SensitivityText) SensitivityText->text = FormatNumber(Persist->sensitivity, "00.0") + "0";
    if (FovSlider) FovSlider->SetValue(static_cast<float>(Persist->fov));
    if (FovText) FovText->text = FormatNumber(static_cast<float>(Persist->fov), "000");
  }
  // The display controls show what is in force, so the page never shows another state.
  const DisplaySettings now = DisplayInForce();
  if (VsyncButton) VsyncButton->text = BoolToText(now.vsync);
  if (FullscreenButton) FullscreenButton->text = BoolToText(now.fullscreen);
  FillResolutions(now.fullscreen, std::to_string(now.width) + "x" + std::to_string(now.height));
  // Sets the state FollowDisplayInForce compares with. Left stale, it would make the first frame
  // of the open page look like a change of display and fill the list again.
  shownFullScreen_ = now.fullscreen;
  shownSize_ = {now.width, now.height, 0};
  if (VolumeSlider) VolumeSlider->SetValue(now.volume);
  if (VolumeText) VolumeText->text = FormatNumber(now.volume, "0.00");
  if (CaptionsButton) CaptionsButton->text = BoolToText(now.captions);
  if (RenderScaleButton) RenderScaleButton->text = RenderScaleToText(now.renderScale);

  OnSettingsEnabled.Raise();
  ShowGroup(*SettingsCanvas);
  if (menuButtonsWrapper) menuButtonsWrapper->SetActive(false);
  if (SensitivitySlider) SensitivitySlider->Select();
  if (SettingsSound) SettingsSound->Play();
}

// The shared end of applying and cancelling; it stores nothing and leaves the controls as they
// are, since PressSettings fills them anew.
void MenuControllerScript::ClosePage() {
  if (SettingsCanvas) HideGroup(*SettingsCanvas);
  if (menuButtonsWrapper) menuButtonsWrapper->SetActive(true);
  OnSettingsDisabled.Raise();
  if (settingsButton) settingsButton->Select();
  if (SettingsSound) SettingsSound->Play();
}

void MenuControllerScript::CancelSettings() {
  ClosePage();
}

void MenuControllerScript::SensitivityChange() {
  if (SensitivitySlider && SensitivityText)
    SensitivityText->text = FormatNumber(SensitivitySlider->value(), "00.0") + "0";
}

void MenuControllerScript::FovChange() {
  if (FovSlider && FovText) FovText->text = FormatNumber(FovSlider->value(), "000");
}

// Changes the label only: the volume heard stays the same until the page is applied.
void MenuControllerScript::VolumeChange() {
  if (VolumeSlider && VolumeText) VolumeText->text = FormatNumber(VolumeSlider->value(), "0.00");
}

// Any text other than "on" turns to "on", so an empty label counts as off. The click sounds even
// when there is no label.
void MenuControllerScript::Flip(TextElement* label) {
  if (label) label->text = label->text == "on" ? "off" : "on";
  if (ClickSound) ClickSound->Play();
}

void MenuControllerScript::VsyncChange() {
  Flip(VsyncButton.get());
}
// Full screen offers the display's modes and a window the sizes that fit the desktop, so the
// list follows the toggle, keeping the size shown where the new list has it.
void MenuControllerScript::FullscreenChange() {
  // Taken before the list is refilled, because the same index may mean another size in the new
  // list.
  const std::string shown = ChosenResolution();
  Flip(FullscreenButton.get());
  if (FullscreenButton) FillResolutions(TextToBool(FullscreenButton->text), shown);
}
void MenuControllerScript::InvertChange() {
  Flip(InvertButton.get());
}
void MenuControllerScript::CaptionsChange() {
  Flip(CaptionsButton.get());
}

std::string MenuControllerScript::RenderScaleToText(float scale) {
  // Rounds instead of cutting off, so a product that lands just under a whole percent in float
  // still gives that percent: 0.75 gives "75%".
  return std::to_string(static_cast<int>(std::lround(ClampRenderScale(scale) * 100))) + "%";
}

// The button's text is the only place the page keeps the choice, so it is parsed back: "75%" gives
// 0.75 if the clamp allows it. Text without the percent sign or without a whole number in front
// gives the default.
float MenuControllerScript::TextToRenderScale(const std::string& text) {
  if (text.empty() || text.back() != '%') return kDefaultRenderScale;
  const auto percent = ParseInt(text.substr(0, text.size() - 1));
  return percent ? ClampRenderScale(static_cast<float>(*percent) / 100) : kDefaultRenderScale;
}

void MenuControllerScript::RenderScaleChange() {
  if (RenderScaleButton) {
    // The next step below the one shown (a scale between steps goes to the step under it).
    const float now = TextToRenderScale(RenderScaleButton->text);
    // The first step is the answer when none lies below the current scale, which makes the button
    // go round. The loop stops at the first step that is lower, so the steps must run from high to
    // low.
    float next = RENDER_SCALE_STEPS[0];
    for (float step : RENDER_SCALE_STEPS)
      if (step < now - 0.005f) {
        // Half a percent of slack keeps float rounding from choosing the step already shown: at
        // "75%" only steps under 0.745 qualify, so 0.75 itself is passed over.
        next = step;
        break;
      }
    RenderScaleButton->text = RenderScaleToText(next);
  }
  if (ClickSound) ClickSound->Play();
}

}  // namespace hadal

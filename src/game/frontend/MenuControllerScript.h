// The menu's controller on "Menu": it makes the objects that outlive the menu ("PERSIST" and
// the menu music "Music"), reads the stored look settings into "PERSIST", and serves the main
// menu's buttons (new dive, continue, settings, quit, the two links) and the settings page.
//
// The settings line, "invert,sensitivity,fov,144" (default "0,1,65,144"), holds the look
// settings only. The display controls of the page (vertical sync, full screen, resolution,
// volume, captions, render scale) take effect when applied and are remembered under a
// preference key of their own, "display", as
// "vsync,fullscreen,width,height,volume,captions,renderscale" (for example
// "1,0,1280,720,0.8,1,0.5"), so the page never shows a state the game is not in and stored
// settings lines stay as they are. Lines written before the later fields existed still read: a
// five-field line means captions on, and a line without a render scale keeps the default one.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Event.h"
#include "platform/Input.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UIGroup.h"

namespace hadal {

class MenuMusicScript;
class PersistScript;

// The display settings as the "display" key stores them.
struct DisplaySettings {
  bool vsync = false;
  bool fullscreen = false;
  int width = 0;
  int height = 0;
  float volume = 1;
  bool captions = true;
  float renderScale = kDefaultRenderScale;  // share of the screen the 3D view is drawn at
  friend bool operator==(const DisplaySettings&, const DisplaySettings&) = default;
};
std::string WriteDisplayLine(const DisplaySettings& d);
// Empty when the line is not five to seven valid fields (width and height positive, volume in
// 0..1, captions 0 or 1, render scale in kMinRenderScale..1); five fields mean captions on,
// fewer than seven the default render scale.
std::optional<DisplaySettings> ReadDisplayLine(const std::string& line);

// The look-sensitivity text of the settings line: general form, at most seven significant
// digits, "." as the point ("1", "2.5", "0.3333333").
std::string SensitivityToText(float value);

class MenuControllerScript : public Component {
  HADAL_COMPONENT(MenuControllerScript)
 public:
  static inline Event OnSettingsEnabled;
  static inline Event OnSettingsDisabled;
  static inline bool alreadyChangedVol = false;

  Ref<SceneObject> menuButtonsWrapper;
  Ref<Button> settingsButton;
  Ref<SceneObject> loadingScreen;
  Ref<MenuMusicScript> Music;
  TemplateRef MusicTemplate;
  AudioMixer Mixer;
  TemplateRef PersistTemplate;
  Ref<PersistScript> Persist;
  Ref<UIGroup> SettingsCanvas;
  Ref<TextElement> VsyncButton;
  Ref<TextElement> FullscreenButton;
  Ref<TextElement> ResolutionText;
  Ref<Slider> SensitivitySlider;
  Ref<TextElement> SensitivityText;
  Ref<Slider> VolumeSlider;
  Ref<TextElement> VolumeText;
  Ref<TextElement> InvertButton;
  Ref<Slider> FovSlider;
  Ref<TextElement> FovText;
  Ref<TextElement> CaptionsButton;
  // Label of the render-scale control: the share of the screen as a percentage ("50%").
  Ref<TextElement> RenderScaleButton;
  std::map<int, DisplayMode> Resolutions;
  std::map<std::string, int> ResolutionLookup;
  int CurrentResolution = 0;
  int MaxResolutions = 0;
  Ref<AudioSource> SettingsSound;
  Ref<AudioSource> ClickSound;

  // The continue button: not interactable while there is no save to continue.
  Ref<Button> ContinueButton;
  // The two link buttons and their labels; the links file under the asset folder gives each a
  // label and an address, and a button whose address is empty or not http(s) is hidden.
  Ref<SceneObject> TwitterButton;
  Ref<TextElement> TwitterLabel;
  Ref<SceneObject> SteamButton;
  Ref<TextElement> SteamLabel;
  std::string LinksFile = "menu-links.json";
  std::string TwitterAddress;
  std::string SteamAddress;

  static constexpr int DEFAULT_MAP_CATEGORY_INDEX = 0;
  static constexpr int MENU_MAP_CATEGORY_INDEX = 1;
  static constexpr float INITIAL_ENVIRONMENT_VOLUME = 2;
  static constexpr float INITIAL_MUSIC_VOLUME = -11;
  // The level the final sequence leaves both mixer groups at.
  static constexpr float SILENCED_VOLUME = -80;
  static constexpr float DISABLED_LABEL_ALPHA = 0.35f;
  // Sizes a window is commonly given, smallest first.
  static constexpr DisplayMode WINDOW_SIZES[] = {
      {800, 600, 0},   {1024, 576, 0},  {1024, 768, 0},  {1280, 720, 0},  {1280, 800, 0},
      {1366, 768, 0},  {1440, 900, 0},  {1600, 900, 0},  {1680, 1050, 0}, {1920, 1080, 0},
      {1920, 1200, 0}, {2560, 1440, 0}, {2560, 1600, 0}, {3840, 2160, 0}};
  // What a stored look sensitivity and field of view may be when the menu has no slider to say:
  // the shipped page's ranges.
  static constexpr float MIN_SENSITIVITY = 0.1f;
  static constexpr float MAX_SENSITIVITY = 10;
  static constexpr float MIN_FOV = 50;
  static constexpr float MAX_FOV = 100;
  // The render scales the settings page steps through, sharpest first.
  static constexpr float RENDER_SCALE_STEPS[] = {1.0f, 0.75f, 0.5f, 0.35f};
  static std::string RenderScaleToText(float scale);
  // The scale a label shows; an unreadable label gives the default.
  static float TextToRenderScale(const std::string& text);

  void OnCreate() override;
  void OnFirstFrame() override;
  // While the settings page is open: the UI's back press (Esc, Backspace, the pad's east
  // button or Start) closes it as its back button does, and a change of the display made
  // elsewhere (Alt+Enter, a window resized by hand) shows on it at once, so that Apply never
  // undoes it.
  void OnFrame() override;

  // ---- The settings line and its conversions ----
  void LoadSettings();
  void ApplySettings();
  void GetResolutions();
  // The window sizes the page offers: the common ones that fit on the desktop, and the window's
  // own size while in a window.
  void GetWindowSizes();
  void SetResText();
  void ResUp();
  void ResDown();
  static std::string BoolToText(bool b) { return b ? "on" : "off"; }
  static bool TextToBool(const std::string& s) { return s != "off"; }
  static std::string IntToText(int i) { return i != 0 ? "on" : "off"; }
  static int TextToInt(const std::string& s) { return s == "off" ? 0 : 1; }
  static bool IntToBool(int i) { return i != 0; }
  static int BoolToInt(bool b) { return b ? 1 : 0; }
  // The line ApplySettings would store from the page as it stands.
  std::string SettingsLineFromPage() const;

  // ---- The main menu ----
  void StartGame();
  void LoadGame();
  void QuitGame();
  void LoadTwitter();
  void LoadSteam();

  // ---- The settings page ----
  void PressSettings();
  void CancelSettings();
  void SensitivityChange();
  void FovChange();
  void VolumeChange();
  void VsyncChange();
  void FullscreenChange();
  void InvertChange();
  void CaptionsChange();
  // Steps the render-scale label to the next lower scale, from the lowest back to full.
  void RenderScaleChange();

  // The display settings the page shows, and what is in force now.
  DisplaySettings DisplayFromPage() const;
  DisplaySettings DisplayInForce() const;
  // Carries out display settings: swap interval, window or full screen, size, master volume.
  void ApplyDisplay(const DisplaySettings& d);

  static void Declare(Declaration<MenuControllerScript>& d);

 private:
  Routine ApplySettingsPressed();
  // The resolution list for full screen (the display's modes) or a window, always holding the
  // size in force when that is the state in force; then the entry of `keep` is chosen, or the
  // largest when the list lacks it.
  void FillResolutions(bool fullscreen, const std::string& keep);
  void ListResolutions(std::vector<DisplayMode> modes);
  std::string ChosenResolution() const;
  void FollowDisplayInForce();
  Routine ApplyStoredVsyncAfterPacing();
  void ClosePage();
  void ReadLinks();
  void Flip(TextElement* label);
  bool MixerSilenced() const;
  std::optional<DisplaySettings> StoredDisplay() const;
  void Log(const std::string& message) const;

  IInputPlayer* _player = nullptr;
  bool leaving_ = false;
  // The display state the open page last showed as in force.
  bool shownFullScreen_ = false;
  DisplayMode shownSize_{};
};

}  // namespace hadal

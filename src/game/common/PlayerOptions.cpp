/*
 * Turns the player's options into short preference texts and back. Reading starts from a default
 * PlayerOptions and passes each key through ReadKey, which overwrites a field only when the parser
 * accepts the text, so one bad value can't disturb the other keys. Writing puts the same spellings
 * into the store without saving it; SaveOptionKeys is the separate step for that and turns a
 * standard exception into a log line. Nothing here touches OptionsInForce.
 */
#include "game/common/PlayerOptions.h"

#include <cmath>
#include <exception>

#include "game/common/GameNames.h"
#include "platform/Log.h"
#include "platform/NumberText.h"
#include "platform/PreferenceStore.h"

namespace hadal {

namespace {

std::optional<bool> ParseFlag(const std::string& text) {
  if (text == "0") return false;
  if (text == "1") return true;
  return std::nullopt;
}

std::optional<float> ParseInRange(const std::string& text, float lo, float hi) {
  const auto v = ParseFloatText(text);
  // Both ends of the range are accepted. The finite test is needed because NaN would slip through
  // both comparisons.
  if (!v || !std::isfinite(*v) || *v < lo || *v > hi) return std::nullopt;
  return v;
}

// Reads one key into `field` when it is present and `parse` accepts it; logs the key, the text
// and what it should be otherwise. True when the key gave the value.
template <typename T, typename Parse>
bool ReadKey(const IPreferenceStore& prefs, ILog* log, const char* key, const char* expected,
             T& field, Parse parse) {
  // A missing key is normal, as on a first start, so it returns without a log line.
  if (!prefs.HasKey(key)) return false;
  const std::string text = prefs.GetString(key);
  // The test asks whether the optional holds a value, not what it is, so a parsed false or 0 is
  // still stored.
  if (const auto v = parse(text)) {
    field = *v;
    return true;
  }
  if (log)
    log->Write(LogLevel::Warning, std::string("option \"") + key + "\" is \"" + text + "\", not " +
                                      expected + "; it keeps its default this run");
  return false;
}

}  // namespace

std::string CaptionSizeText(CaptionSize size) {
  switch (size) {
    case CaptionSize::Small:
      return "small";
    case CaptionSize::Large:
      return "large";
    // Medium leaves the switch for the shared return, so a value outside the enum is also written
    // as "medium".
    case CaptionSize::Medium:
      break;
  }
  return "medium";
}

std::optional<CaptionSize> ParseCaptionSize(const std::string& text) {
  // Comparing with CaptionSizeText's own output keeps reading and writing in step. The match is
  // exact, so "Small" is refused.
  for (CaptionSize s : {CaptionSize::Small, CaptionSize::Medium, CaptionSize::Large})
    if (text == CaptionSizeText(s)) return s;
  return std::nullopt;
}

std::string HeadphonesText(HeadphonesMode mode) {
  switch (mode) {
    case HeadphonesMode::On:
      return "on";
    case HeadphonesMode::Off:
      return "off";
    case HeadphonesMode::Auto:
      break;
  }
  return "auto";
}

std::optional<HeadphonesMode> ParseHeadphones(const std::string& text) {
  for (HeadphonesMode m : {HeadphonesMode::Auto, HeadphonesMode::On, HeadphonesMode::Off})
    if (text == HeadphonesText(m)) return m;
  return std::nullopt;
}

void SaveOptionKeys(IPreferenceStore& prefs, ILog* log, const std::string& what) {
  try {
    prefs.Save();
  } catch (const std::exception& e) {
    if (log) log->Write(LogLevel::Warning, what + " not saved: " + e.what());
  }
}

PlayerOptions ReadPlayerOptions(const IPreferenceStore& prefs, ILog* log) {
  PlayerOptions o;
  // Only a key that is present and valid sets brightnessSet, so a damaged brightness counts as not
  // yet chosen.
  o.brightnessSet =
      ReadKey(prefs, log, StorageKey::Brightness, "a gamma from 0.5 to 2", o.gamma,
              [](const std::string& t) { return ParseInRange(t, kMinGamma, kMaxGamma); });
  ReadKey(prefs, log, StorageKey::Comfort, "0 or 1", o.comfort, ParseFlag);
  ReadKey(prefs, log, StorageKey::FlashNotice, "0 or 1", o.flashNoticeSeen, ParseFlag);
  struct Style {
    CaptionSize size;
    bool backing;
  };
  // Size and backing share one key and are taken as a pair: "large,x" fails on its second half,
  // and both keep their defaults.
  Style style{o.captionSize, o.captionBacking};
  ReadKey(prefs, log, StorageKey::CaptionStyle, "small, medium or large, a comma and 0 or 1", style,
          [](const std::string& t) -> std::optional<Style> {
            const auto comma = t.find(',');
            if (comma == std::string::npos) return std::nullopt;
            const auto size = ParseCaptionSize(t.substr(0, comma));
            const auto backing = ParseFlag(t.substr(comma + 1));
            if (!size || !backing) return std::nullopt;
            return Style{*size, *backing};
          });
  o.captionSize = style.size;
  o.captionBacking = style.backing;
  ReadKey(prefs, log, StorageKey::Rumble, "a strength from 0 to 1", o.rumble,
          [](const std::string& t) { return ParseInRange(t, 0.0f, 1.0f); });
  ReadKey(prefs, log, StorageKey::Headphones, "auto, on or off", o.headphones, ParseHeadphones);
  ReadKey(prefs, log, StorageKey::NavAssist, "0 or 1", o.navAssist, ParseFlag);
  return o;
}

void WritePlayerOptions(IPreferenceStore& prefs, const PlayerOptions& o) {
  // The calibration screen stays owed until a brightness has been chosen.
  if (o.brightnessSet) prefs.SetString(StorageKey::Brightness, ShortestText(o.gamma));
  prefs.SetString(StorageKey::Comfort, o.comfort ? "1" : "0");
  prefs.SetString(StorageKey::FlashNotice, o.flashNoticeSeen ? "1" : "0");
  // Large captions with backing are written as "large,1", the form the reader splits at the comma.
  prefs.SetString(StorageKey::CaptionStyle,
                  CaptionSizeText(o.captionSize) + "," + (o.captionBacking ? "1" : "0"));
  prefs.SetString(StorageKey::Rumble, ShortestText(o.rumble));
  prefs.SetString(StorageKey::Headphones, HeadphonesText(o.headphones));
  prefs.SetString(StorageKey::NavAssist, o.navAssist ? "1" : "0");
}

}  // namespace hadal

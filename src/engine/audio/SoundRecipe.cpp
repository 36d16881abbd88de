/*
 * Turns a recipe's JSON text into a checked SoundRecipe, or throws RecipeError naming the place at
 * fault. Parse reads the recipe-wide values first, because the layers take their limits from them:
 * frequencies and cutoffs from the sample rate, start and default length from the duration and
 * crossfade. Each layer then passes its nested parts to their own parsers, with a path such as
 * layers[0].filters[1] that grows for the messages. Absent optional members get defaults, while
 * unknown ones are refused, so a misspelt name cannot pass for a default.
 */
#include "engine/audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>

#include "engine/core/JsonDocument.h"

namespace hadal {

using nlohmann::json;

namespace {

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw RecipeError(where + ": " + what);
}

void OnlyMembers(const json& o, std::initializer_list<const char*> names,
                 const std::string& where) {
  // Without this check null or an empty array, having no members to refuse, would pass as an
  // object made of defaults.
  if (!o.is_object()) Fail(where, "expected an object");
  for (const auto& item : o.items()) {
    const std::string& key = item.key();
    if (std::none_of(names.begin(), names.end(), [&key](const char* n) { return key == n; }))
      Fail(where, "unknown member \"" + key + "\"");
  }
}

float Number(const json& o, const char* name, float fallback, const std::string& where,
             float lo = -1e9f, float hi = 1e9f) {
  auto it = o.find(name);
  // The fallback is returned without the range check below.
  if (it == o.end()) return fallback;
  if (!it->is_number()) Fail(where + "." + name, "expected a number, got " + it->dump());
  // Checked as a double before narrowing, since a value such as 1e300 does not fit a float. The
  // negated test would also refuse a NaN.
  const double d = it->get<double>();
  if (!(d >= lo && d <= hi))
    Fail(where + "." + name,
         "must lie in [" + std::to_string(lo) + ", " + std::to_string(hi) + "]");
  return static_cast<float>(d);
}

Wave ParseWave(const json& v, const std::string& where) {
  static const std::map<std::string, Wave> kWaves = {
      {"sine", Wave::Sine},         {"square", Wave::Square},    {"saw", Wave::Saw},
      {"triangle", Wave::Triangle}, {"noise", Wave::WhiteNoise}, {"pink", Wave::PinkNoise},
      {"brown", Wave::BrownNoise}};
  // Asking json for a string it does not hold throws its own error type, so the kind is checked
  // first.
  if (!v.is_string()) Fail(where, "expected a wave name");
  auto it = kWaves.find(v.get<std::string>());
  if (it == kWaves.end())
    Fail(where, "unknown wave \"" + v.get<std::string>() +
                    "\" (sine, square, saw, triangle, noise, pink, brown)");
  return it->second;
}

Modulation ParseModulation(const json& o, const char* name, const std::string& where) {
  Modulation m;
  auto it = o.find(name);
  if (it == o.end()) return m;
  const std::string w = where + "." + name;
  OnlyMembers(*it, {"rate", "depth"}, w);
  m.rate = Number(*it, "rate", 0, w, 0, 1000);
  m.depth = Number(*it, "depth", 0, w);
  return m;
}

FilterSpec ParseFilter(const json& f, float nyquist, const std::string& where) {
  OnlyMembers(f, {"type", "cutoff", "cutoffEnd", "q"}, where);
  FilterSpec spec;
  static const std::map<std::string, FilterType> kTypes = {{"lowpass", FilterType::Lowpass},
                                                           {"highpass", FilterType::Highpass},
                                                           {"bandpass", FilterType::Bandpass}};
  auto type = f.find("type");
  // The type has no default. Passing this test also means that the at() below finds its key.
  if (type == f.end() || !type->is_string() || !kTypes.count(type->get<std::string>()))
    Fail(where + ".type", "lowpass, highpass or bandpass");
  spec.type = kTypes.at(type->get<std::string>());
  // The ceiling stays under half the sample rate: at 8000 Hz it is 3800, still above the default
  // of 1000.
  spec.cutoff = Number(f, "cutoff", 1000, where, 10, nyquist * 0.95f);
  spec.cutoffEnd = Number(f, "cutoffEnd", spec.cutoff, where, 10, nyquist * 0.95f);
  spec.q = Number(f, "q", 0.7071f, where, 0.1f, 50);
  return spec;
}

// Either attack/decay/sustain/release over the layer's length, or [[time, level], ...].
std::vector<EnvelopePoint> ParseEnvelope(const json& e, float length, const std::string& where) {
  std::vector<EnvelopePoint> points;
  if (e.is_array()) {
    for (std::size_t i = 0; i < e.size(); ++i) {
      const json& p = e[i];
      const std::string w = where + "[" + std::to_string(i) + "]";
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
        Fail(w, "a point is [time, level]");
      const double time = p[0].get<double>(), level = p[1].get<double>();
      if (!(std::fabs(time) <= 1e9 && std::fabs(level) <= 1e9)) Fail(w, "a number is out of range");
      points.push_back({static_cast<float>(time), static_cast<float>(level)});
      // Equal times are allowed, so a level can jump. The comparison uses the stored floats, after
      // the point is added.
      if (i > 0 && points[i].time < points[i - 1].time) Fail(w, "times must not go back");
    }
    return points;
  }
  OnlyMembers(e, {"attack", "decay", "sustain", "release"}, where);
  const float a = Number(e, "attack", 0, where, 0);
  const float d = Number(e, "decay", 0, where, 0);
  const float s = Number(e, "sustain", 1, where, 0, 1);
  const float r = Number(e, "release", 0, where, 0);
  // The small allowance lets through sums that exceed the length only by float rounding.
  if (a + d + r > length + 1e-6f)
    Fail(where, "attack, decay and release take longer than the layer sounds");
  // With length 1, attack 0.1, decay 0.2, sustain 0.5 and release 0.3 the points are (0, 0), (0.1,
  // 1), (0.3, 0.5), (0.7, 0.5), (1, 0). Without attack the first level is 1, and without release
  // the last stays at the sustain level.
  return {
      {0, a > 0 ? 0.0f : 1.0f}, {a, 1}, {a + d, s}, {length - r, s}, {length, r > 0 ? 0.0f : s}};
}

LayerSpec ParseLayer(const json& l, const SoundRecipe& r, const std::string& where) {
  OnlyMembers(l,
              {"wave", "frequency", "frequencyEnd", "amplitude", "start", "length", "repeat",
               "vibrato", "tremolo", "drift", "flutter", "filters", "envelope", "drive", "seed"},
              where);
  LayerSpec s;
  const float nyquist = static_cast<float>(r.sampleRate) / 2.0f;
  // Reading a missing key with [] is undefined on a const json, so its presence is checked first.
  if (!l.contains("wave")) Fail(where, "\"wave\" is missing");
  s.wave = ParseWave(l["wave"], where + ".wave");
  s.frequency = Number(l, "frequency", 440, where, 0.01f, nyquist);
  s.frequencyEnd = Number(l, "frequencyEnd", s.frequency, where, 0.01f, nyquist);
  s.amplitude = Number(l, "amplitude", 1, where, 0, 10);
  s.start = Number(l, "start", 0, where, 0, r.duration);
  s.repeat = Number(l, "repeat", 0, where, 0);
  // A repeat closer than this is a tone, not a rhythm, and would take the synthesis forever.
  if (s.repeat > 0 && s.repeat < kMinRepeatSeconds)
    Fail(where + ".repeat",
         "0 (no repeat) or at least " + std::to_string(kMinRepeatSeconds) + " seconds");
  // By default a layer sounds to the end, and on through the tail a loop blends into its start.
  const float toEnd = r.duration + r.loopCrossfade - s.start;
  // With duration 2, crossfade 0.5 and start 0.25 the default is 2.25 s. A layer repeating every
  // 0.5 s defaults to 0.5 s, so each round lasts until the next.
  s.length = Number(l, "length", s.repeat > 0 ? s.repeat : toEnd, where, 0.0001f);
  s.vibrato = ParseModulation(l, "vibrato", where);
  s.tremolo = ParseModulation(l, "tremolo", where);
  s.drift = ParseModulation(l, "drift", where);
  s.flutter = ParseModulation(l, "flutter", where);
  if (l.contains("filters")) {
    const json& f = l["filters"];
    if (!f.is_array()) Fail(where + ".filters", "expected an array");
    for (std::size_t i = 0; i < f.size(); ++i)
      s.filters.push_back(
          ParseFilter(f[i], nyquist, where + ".filters[" + std::to_string(i) + "]"));
  }
  // Has to follow the length, which the envelope's sustain and release are placed against.
  if (l.contains("envelope"))
    s.envelope = ParseEnvelope(l["envelope"], s.length, where + ".envelope");
  s.drive = Number(l, "drive", 0, where, 0, 100);
  const float seed = Number(l, "seed", 1, where, 0, 4e9f);
  // The limit of 4e9 keeps the value within 32 bits; a fraction is cut off, so 2.9 becomes 2.
  s.seed = static_cast<std::uint32_t>(seed);
  return s;
}

}  // namespace

SoundRecipe SoundRecipe::Parse(std::string_view text) {
  json root;
  try {
    root = ParseJsonDocument(text);
  } catch (const std::runtime_error& e) {
    throw RecipeError(e.what());
  }
  OnlyMembers(root, {"duration", "sampleRate", "gain", "normalize", "loopCrossfade", "layers"},
              "the recipe");
  SoundRecipe r;
  r.duration = Number(root, "duration", 1, "duration", 0.001f, 600);
  auto rate = root.find("sampleRate");
  if (rate != root.end()) {
    // The integer test comes before the conversions, so a fraction is refused rather than cut.
    if (!rate->is_number_integer() || rate->get<std::int64_t>() < 8000 ||
        rate->get<std::int64_t>() > 96000)
      Fail("sampleRate", "a whole number from 8000 to 96000");
    r.sampleRate = static_cast<int>(rate->get<std::int64_t>());
  }
  r.gain = Number(root, "gain", 1, "gain", 0, 10);
  r.normalize = Number(root, "normalize", 0, "normalize", 0, 1);
  // At most half the duration, which must be read before this.
  r.loopCrossfade = Number(root, "loopCrossfade", 0, "loopCrossfade", 0, r.duration / 2);
  auto layers = root.find("layers");
  if (layers == root.end() || !layers->is_array() || layers->empty())
    Fail("layers", "a recipe needs an array of at least one layer");
  // The recipe is passed while still being filled: ParseLayer reads its sample rate, duration and
  // crossfade, all set by now.
  for (std::size_t i = 0; i < layers->size(); ++i)
    r.layers.push_back(ParseLayer((*layers)[i], r, "layers[" + std::to_string(i) + "]"));
  return r;
}

}  // namespace hadal

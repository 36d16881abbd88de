/*
 * Parses a mixer strictly from JSON into a list of groups that refer to their parents by index,
 * and serves level and gain requests by searching that list by name. A parent is accepted only
 * when it is already listed, so a parent's index is lower than its child's and the walk up in
 * GroupGain must end. Setting a level only stores it and raises the version; gains are computed
 * when asked for.
 */
#include "engine/audio/Mixer.h"

#include <nlohmann/json.hpp>

#include "engine/audio/Attenuation.h"
#include "engine/core/JsonDocument.h"

namespace hadal {

using nlohmann::json;

namespace {

std::string Text(const json& g, const char* member, const std::string& where, bool required) {
  auto it = g.find(member);
  if (it == g.end()) {
    if (required) throw MixerError(where + ": \"" + member + "\" is missing");
    return "";
  }
  if (!it->is_string()) throw MixerError(where + "." + member + ": expected a string");
  return it->get<std::string>();
}

}  // namespace

Mixer Mixer::Parse(std::string_view text) {
  json root;
  try {
    root = ParseJsonDocument(text);
  } catch (const std::runtime_error& e) {
    throw MixerError(e.what());
  }
  if (!root.is_object() || !root.contains("groups") || !root["groups"].is_array())
    throw MixerError("a mixer is an object with an array \"groups\"");
  Mixer m;
  const json& groups = root["groups"];
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const std::string where = "groups[" + std::to_string(i) + "]";
    const json& g = groups[i];
    if (!g.is_object()) throw MixerError(where + ": a group is an object");
    // Unknown members are refused so that a misspelt "parent" or "exposed" is reported instead of
    // silently ignored.
    for (const auto& [key, value] : g.items())
      if (key != "name" && key != "parent" && key != "exposed")
        throw MixerError(where + ": unknown member \"" + key + "\"");
    Group group{Text(g, "name", where, true), -1, Text(g, "exposed", where, false), 0};
    if (m.Find(group.name) >= 0)
      throw MixerError(where + ": \"" + group.name + "\" is listed twice");
    const std::string parent = Text(g, "parent", where, false);
    if (!parent.empty()) {
      // The group is not in the list yet, so one that names itself as its parent is refused as
      // well.
      group.parent = m.Find(parent);
      if (group.parent < 0)
        throw MixerError(where + ": the parent \"" + parent + "\" must be listed before it");
    }
    m.groups_.push_back(group);
  }
  return m;
}

int Mixer::Find(std::string_view group) const {
  for (std::size_t i = 0; i < groups_.size(); ++i)
    if (groups_[i].name == group) return static_cast<int>(i);
  return -1;
}

int Mixer::FindExposed(std::string_view level) const {
  // A group without an exposed name holds an empty string, which must not match an empty level.
  for (std::size_t i = 0; i < groups_.size(); ++i)
    if (!groups_[i].exposed.empty() && groups_[i].exposed == level) return static_cast<int>(i);
  return -1;
}

bool Mixer::SetFloat(std::string_view level, float decibels) {
  const int i = FindExposed(level);
  // Infinities and NaN are refused here, as NaN would pass through the clamp unchanged. Finite
  // values are clamped: 30 is stored as 20, and -100 as -80.
  if (i < 0 || !std::isfinite(decibels)) return false;
  groups_[static_cast<std::size_t>(i)].decibels = ClampDecibels(decibels);
  ++version_;
  return true;
}

bool Mixer::GetFloat(std::string_view level, float& decibels) const {
  const int i = FindExposed(level);
  if (i < 0) return false;
  decibels = groups_[static_cast<std::size_t>(i)].decibels;
  return true;
}

float Mixer::GroupGain(std::string_view group) const {
  float gain = 1;
  // Gains multiply up the chain: a group at -20 dB under a parent at -20 dB gives 0.1 x 0.1 =
  // 0.01.
  for (int i = Find(group); i >= 0; i = groups_[static_cast<std::size_t>(i)].parent)
    gain *= DecibelsToGain(groups_[static_cast<std::size_t>(i)].decibels);
  return gain;
}

}  // namespace hadal

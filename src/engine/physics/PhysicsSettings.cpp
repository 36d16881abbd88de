/*
 * Turns a JSON settings document into gravity, a trigger flag and a 32 by 32 table of which layers
 * meet. Load reads and parses the file and hands the result to FromValue, whose helpers check each
 * value and throw with the name of the setting at fault. Load catches those errors and returns
 * plain defaults, so one bad entry discards the whole file and not just itself.
 */
#include "engine/physics/PhysicsSettings.h"

#include <filesystem>
#include <stdexcept>

#include "engine/core/FileText.h"
#include "platform/Log.h"

namespace hadal {

bool PhysicsSettings::LayersCollide(int a, int b) const {
  // A layer outside 0-31 meets nothing here, while SetLayersCollide throws for it; the test also
  // keeps the index and the shift in range.
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (collides[a] >> b & 1u) != 0;
}

void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) throw std::out_of_range("a layer is 0-31");
  // Both rows change together to keep the table symmetric: for layers 2 and 9, bit 9 of
  // collides[2] and bit 2 of collides[9].
  if (collide) {
    collides[a] |= 1u << b;
    collides[b] |= 1u << a;
  } else {
    collides[a] &= ~(1u << b);
    collides[b] &= ~(1u << a);
  }
}

namespace {

int LayerNumber(const Value& v, const std::string& where) {
  // The range is checked before the cast, so narrowing to int cannot change the number.
  if (!v.isInt() || v.asInt() < 0 || v.asInt() > 31)
    throw std::runtime_error(where + " must be a layer number 0-31");
  return static_cast<int>(v.asInt());
}

Vec3 ReadVec3(const Value& v, const std::string& where) {
  if (!v.isArray() || v.asArray().size() != 3)
    throw std::runtime_error(where + " must be an array of 3 numbers");
  float f[3];
  for (int i = 0; i < 3; ++i) {
    if (!v.asArray()[i].isNumber()) throw std::runtime_error(where + " must hold numbers");
    f[i] = static_cast<float>(v.asArray()[i].asDouble());
  }
  return {f[0], f[1], f[2]};
}

void ReadIgnoredPairs(const Value& v, PhysicsSettings& s) {
  if (!v.isArray()) throw std::runtime_error("\"ignoredLayerPairs\" must be an array of pairs");
  for (std::size_t i = 0; i < v.asArray().size(); ++i) {
    const Value& pair = v.asArray()[i];
    const std::string where = "\"ignoredLayerPairs\" entry " + std::to_string(i);
    if (!pair.isArray() || pair.asArray().size() != 2)
      throw std::runtime_error(where + " must be a pair of layer numbers");
    // The order within a pair does not matter and a repeated pair changes nothing; [3, 3] stops
    // layer 3 from meeting itself.
    s.SetLayersCollide(LayerNumber(pair.asArray()[0], where), LayerNumber(pair.asArray()[1], where),
                       false);
  }
}

}  // namespace

PhysicsSettings PhysicsSettings::FromValue(const Value& doc) {
  if (!doc.isObject()) throw std::runtime_error("the settings must be a JSON object");
  PhysicsSettings s;
  for (const auto& [key, v] : doc.asObject()) {
    if (key == "comment") continue;
    if (key == "queriesHitTriggers") {
      if (!v.isBool()) throw std::runtime_error("\"queriesHitTriggers\" must be true or false");
      s.queriesHitTriggers = v.asBool();
    } else if (key == "gravity") {
      s.gravity = ReadVec3(v, "\"gravity\"");
    } else if (key == "ignoredLayerPairs") {
      ReadIgnoredPairs(v, s);
    } else {
      // A misspelt key is an error, so it cannot pass unnoticed as a setting left at its default.
      throw std::runtime_error("unknown key \"" + key + "\"");
    }
  }
  return s;
}

PhysicsSettings PhysicsSettings::Load(const std::string& path, ILog* log) {
  std::error_code ec;
  // With the error code given, a failed lookup does not throw and counts as not found.
  if (!std::filesystem::exists(path, ec)) {
    if (log) log->Write(LogLevel::Warning, path + ": not found; default physics settings used");
    return {};
  }
  std::string text;
  try {
    text = ReadDataFile(path);
  } catch (const FileTextError& e) {
    if (log)
      log->Write(LogLevel::Warning, path + ": " + e.what() + "; default physics settings used");
    return {};
  }
  try {
    return FromValue(ParseJson(text));
  } catch (const std::exception& e) {
    if (log)
      log->Write(LogLevel::Error, path + ": " + e.what() + "; default physics settings used");
    return {};
  }
}

}  // namespace hadal

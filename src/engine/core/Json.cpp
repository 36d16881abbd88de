// Value <-> JSON text, on nlohmann-json.
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/Value.h"

namespace hadal {
namespace {

nlohmann::ordered_json ToNlohmann(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Null:
      return nullptr;
    case Value::Kind::Bool:
      return v.asBool();
    case Value::Kind::Int:
      return v.asInt();
    case Value::Kind::Float:
      return v.asDouble();
    case Value::Kind::String:
      return v.asString();
    case Value::Kind::Array: {
      auto a = nlohmann::ordered_json::array();
      for (const auto& e : v.asArray()) a.push_back(ToNlohmann(e));
      return a;
    }
    case Value::Kind::Object: {
      auto o = nlohmann::ordered_json::object();
      for (const auto& [k, e] : v.asObject()) o[k] = ToNlohmann(e);
      return o;
    }
  }
  return nullptr;
}

Value FromNlohmann(const nlohmann::ordered_json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null:
      return Value();
    case nlohmann::json::value_t::boolean:
      return j.get<bool>();
    case nlohmann::json::value_t::number_integer:
      return j.get<std::int64_t>();
    case nlohmann::json::value_t::number_unsigned: {
      const auto u = j.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(INT64_MAX)) return static_cast<double>(u);
      return static_cast<std::int64_t>(u);
    }
    case nlohmann::json::value_t::number_float:
      return j.get<double>();
    case nlohmann::json::value_t::string:
      return j.get<std::string>();
    case nlohmann::json::value_t::array: {
      Value::Array a;
      for (const auto& e : j) a.push_back(FromNlohmann(e));
      return a;
    }
    case nlohmann::json::value_t::object: {
      Value::Object o;
      for (auto it = j.begin(); it != j.end(); ++it) o.emplace_back(it.key(), FromNlohmann(*it));
      return o;
    }
    default:
      throw std::runtime_error("unsupported JSON value");
  }
}

}  // namespace

std::string ToJson(const Value& v, bool pretty) {
  return ToNlohmann(v).dump(pretty ? 2 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Value ParseJson(std::string_view text) {
  try {
    return FromNlohmann(nlohmann::ordered_json::parse(text.begin(), text.end()));
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(e.what());
  }
}

}  // namespace hadal

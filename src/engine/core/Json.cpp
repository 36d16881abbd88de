// Value <-> JSON text: parsed with nlohmann-json, printed directly.
#include <nlohmann/json.hpp>
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "platform/NumberText.h"
#include "platform/Value.h"

namespace hadal {
namespace {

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

// Printing goes straight from the Value tree: a save writes tens of kilobytes inside one frame,
// and building an intermediate nlohmann tree first doubled its cost.
void AppendString(std::string& out, const std::string& s) {
  static const char* hex = "0123456789abcdef";
  out.push_back('"');
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out.push_back(hex[c >> 4]);
          out.push_back(hex[c & 15]);
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  out.push_back('"');
}

void AppendNumber(std::string& out, double d) {
  if (!std::isfinite(d)) {
    out += "null";  // JSON has no infinities; the serializer rejects them before this
    return;
  }
  const std::string text = ShortestText(d);
  out.append(text);
  // Keep a float looking like one, so it reads back as a float.
  if (text.find_first_of(".eE") == std::string::npos) out += ".0";
}

void Append(std::string& out, const Value& v, int indent, int depth) {
  const bool pretty = indent >= 0;
  auto newline = [&](int d) {
    if (!pretty) return;
    out.push_back('\n');
    out.append(static_cast<std::size_t>(d * indent), ' ');
  };
  switch (v.kind()) {
    case Value::Kind::Null: out += "null"; break;
    case Value::Kind::Bool: out += v.asBool() ? "true" : "false"; break;
    case Value::Kind::Int: out += std::to_string(v.asInt()); break;
    case Value::Kind::Float: AppendNumber(out, v.asDouble()); break;
    case Value::Kind::String: AppendString(out, v.asString()); break;
    case Value::Kind::Array: {
      const auto& a = v.asArray();
      out.push_back('[');
      for (std::size_t i = 0; i < a.size(); ++i) {
        if (i) out.push_back(',');
        newline(depth + 1);
        Append(out, a[i], indent, depth + 1);
      }
      if (!a.empty()) newline(depth);
      out.push_back(']');
      break;
    }
    case Value::Kind::Object: {
      const auto& o = v.asObject();
      out.push_back('{');
      for (std::size_t i = 0; i < o.size(); ++i) {
        if (i) out.push_back(',');
        newline(depth + 1);
        AppendString(out, o[i].first);
        out += pretty ? ": " : ":";
        Append(out, o[i].second, indent, depth + 1);
      }
      if (!o.empty()) newline(depth);
      out.push_back('}');
      break;
    }
  }
}

}  // namespace

std::string ToJson(const Value& v, bool pretty) {
  std::string out;
  Append(out, v, pretty ? 2 : -1, 0);
  return out;
}


Value ParseJson(std::string_view text) {
  try {
    return FromNlohmann(nlohmann::ordered_json::parse(text.begin(), text.end()));
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(e.what());
  }
}

}  // namespace hadal

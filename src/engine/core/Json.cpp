// Value <-> JSON text: read with nlohmann-json's streaming parser straight into a Value (no
// intermediate tree, no recursion), printed directly.
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

#include "engine/core/JsonReader.h"
#include "platform/NumberText.h"
#include "platform/Value.h"

namespace hadal {
namespace {

// The streaming reader behind ParseJson and CheckJsonText. It keeps one frame per open array or
// object, so nesting costs heap, never stack; each object remembers its keys in a hash set, so
// a file of 100,000 keys reads in linear time and a repeated key is caught.
class TreeReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit TreeReader(bool build) : build_(build) {}

  bool null() override { return Put(Value()); }
  bool boolean(bool b) override { return Put(Value(b)); }
  bool number_integer(number_integer_t i) override { return Put(Value(std::int64_t{i})); }
  bool number_unsigned(number_unsigned_t u) override {
    if (u > static_cast<std::uint64_t>(INT64_MAX)) return Put(Value(static_cast<double>(u)));
    return Put(Value(static_cast<std::int64_t>(u)));
  }
  bool number_float(number_float_t d, const string_t&) override { return Put(Value(d)); }
  bool string(string_t& s) override { return Put(build_ ? Value(std::move(s)) : Value()); }
  bool binary(binary_t&) override { throw std::runtime_error("binary values are not JSON"); }

  bool start_object(std::size_t) override { return Open(true); }
  bool key(string_t& k) override {
    Frame& f = frames_.back();
    if (!f.keys.insert(k).second) {
      f.key.clear();
      const std::string in = Where();
      throw JsonLimitError("the key \"" + k + "\" appears twice" +
                           (frames_.size() > 1 ? " in " + in : std::string()));
    }
    f.key = std::move(k);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_array() override { return Close(); }

  bool parse_error(std::size_t, const std::string& token,
                   const nlohmann::detail::exception& ex) override {
    if (ex.id == 406)  // a number that overflows a double, such as 1e400
      throw JsonLimitError(Where() + ": the number " + token + " is out of range");
    const std::string what = ex.what();
    const auto tag = what.find("] ");
    throw std::runtime_error(tag == std::string::npos ? what : what.substr(tag + 2));
  }

  Value Take() { return std::move(root_); }

 private:
  struct Frame {
    bool object;
    Value value;
    std::string key;  // the member being read
    std::size_t index = 0;
    std::unordered_set<std::string> keys;
  };

  // The member being read, as "layers[2].envelope"; "the top level" outside any.
  std::string Where() const {
    std::string path;
    for (const Frame& f : frames_) {
      if (f.object) {
        if (f.key.empty()) break;
        if (!path.empty()) path += '.';
        path += f.key;
      } else {
        path += "[" + std::to_string(f.index) + "]";
      }
    }
    return path.empty() ? std::string("the top level") : "\"" + path + "\"";
  }

  bool Open(bool object) {
    if (static_cast<int>(frames_.size()) >= kMaxJsonDepth)
      throw JsonLimitError(Where() + ": nested deeper than " + std::to_string(kMaxJsonDepth) +
                           " levels");
    Frame f{object, Value(), {}, 0, {}};
    if (build_) f.value = object ? Value(Value::Object{}) : Value(Value::Array{});
    frames_.push_back(std::move(f));
    return true;
  }

  bool Close() {
    Value done = std::move(frames_.back().value);
    frames_.pop_back();
    return Put(std::move(done));
  }

  bool Put(Value v) {
    if (frames_.empty()) {
      root_ = std::move(v);
      return true;
    }
    Frame& f = frames_.back();
    if (build_) {
      if (f.object)
        f.value.asObject().emplace_back(f.key, std::move(v));
      else
        f.value.asArray().push_back(std::move(v));
    }
    if (!f.object) ++f.index;
    return true;
  }

  bool build_;
  std::vector<Frame> frames_;
  Value root_;
};

void Read(TreeReader& reader, std::string_view text, bool comments) {
  nlohmann::json::sax_parse(text.begin(), text.end(), &reader, nlohmann::json::input_format_t::json,
                            true, comments);
}

// Printing goes straight from the Value tree: a save writes tens of kilobytes inside one frame,
// and building an intermediate nlohmann tree first doubled its cost.
// The length of the well-formed UTF-8 sequence at s[i], or 0 when the bytes there are not one
// (a stray continuation byte, a cut-off sequence, an overlong form, a surrogate, beyond U+10FFFF).
std::size_t Utf8Length(const std::string& s, std::size_t i) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = at(i);
  std::size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  if (at(i + 1) < lo || at(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
  return n;
}

// JSON text is UTF-8: a byte that is not part of a well-formed sequence (a console line of
// raw bytes, say) is written as U+FFFD, so every line we print parses.
void AppendString(std::string& out, const std::string& s) {
  static const char* hex = "0123456789abcdef";
  out.push_back('"');
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      const std::size_t n = Utf8Length(s, i);
      if (n == 0) {
        out += "\xEF\xBF\xBD";
      } else {
        out.append(s, i, n);
        i += n - 1;
      }
      continue;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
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
    case Value::Kind::Null:
      out += "null";
      break;
    case Value::Kind::Bool:
      out += v.asBool() ? "true" : "false";
      break;
    case Value::Kind::Int:
      out += std::to_string(v.asInt());
      break;
    case Value::Kind::Float:
      AppendNumber(out, v.asDouble());
      break;
    case Value::Kind::String:
      AppendString(out, v.asString());
      break;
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

void CheckJsonText(std::string_view text, bool comments) {
  TreeReader reader(false);
  Read(reader, text, comments);
}

Value ParseJson(std::string_view text) {
  TreeReader reader(true);
  Read(reader, text, false);
  return reader.Take();
}

}  // namespace hadal

// A small data tree: the common currency of scene files, the console, save records and the
// serializer. The engine turns it into JSON text and back; game code never sees JSON itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace hadal {

class Value {
 public:
  using Array = std::vector<Value>;
  // Members keep their written order.
  using Object = std::vector<std::pair<std::string, Value>>;
  enum class Kind { Null, Bool, Int, Float, String, Array, Object };

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : data_(b) {}
  Value(int i) : data_(static_cast<std::int64_t>(i)) {}
  Value(std::int64_t i) : data_(i) {}
  Value(double d) : data_(d) {}
  Value(std::string s) : data_(std::move(s)) {}
  Value(const char* s) : data_(std::string(s)) {}
  Value(Array a) : data_(std::move(a)) {}
  Value(Object o) : data_(std::move(o)) {}

  Kind kind() const { return static_cast<Kind>(data_.index()); }
  bool isNull() const { return kind() == Kind::Null; }
  bool isBool() const { return kind() == Kind::Bool; }
  bool isInt() const { return kind() == Kind::Int; }
  bool isNumber() const { return kind() == Kind::Int || kind() == Kind::Float; }
  bool isString() const { return kind() == Kind::String; }
  bool isArray() const { return kind() == Kind::Array; }
  bool isObject() const { return kind() == Kind::Object; }

  bool asBool() const { return std::get<bool>(data_); }
  std::int64_t asInt() const { return std::get<std::int64_t>(data_); }
  double asDouble() const {
    return isInt() ? static_cast<double>(asInt()) : std::get<double>(data_);
  }
  const std::string& asString() const { return std::get<std::string>(data_); }
  const Array& asArray() const { return std::get<Array>(data_); }
  Array& asArray() { return std::get<Array>(data_); }
  const Object& asObject() const { return std::get<Object>(data_); }
  Object& asObject() { return std::get<Object>(data_); }

  // Member lookup; nullptr when this is not an object or has no such member.
  const Value* find(std::string_view key) const {
    if (!isObject()) return nullptr;
    for (const auto& [k, v] : asObject())
      if (k == key) return &v;
    return nullptr;
  }
  // Sets or replaces a member (turning a null into an object first).
  Value& set(std::string key, Value v) {
    if (isNull()) data_ = Object{};
    for (auto& [k, old] : asObject())
      if (k == key) return old = std::move(v);
    asObject().emplace_back(std::move(key), std::move(v));
    return asObject().back().second;
  }

  friend bool operator==(const Value& a, const Value& b) = default;

  static const char* KindName(Kind k) {
    static const char* names[] = {"null", "bool", "integer", "number", "string", "array", "object"};
    return names[static_cast<int>(k)];
  }

 private:
  std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Object> data_;
};

// Compact JSON text of a value, and its parse; implemented in the engine.
std::string ToJson(const Value& v, bool pretty = false);
// Throws std::runtime_error with the parser's message when the text is not valid JSON.
Value ParseJson(std::string_view text);

}  // namespace hadal

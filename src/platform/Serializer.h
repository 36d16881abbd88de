// The JSON object serializer: turns a value of a declared type (records held as std::any
// included, each written with its concrete type) into a data tree and back. A result reports
// failure or warnings instead of throwing; printing and parsing are separate steps.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Reflection.h"
#include "platform/Value.h"

namespace hadal {

struct SerializerResult {
  std::string error;                  // non-empty when the conversion failed
  std::vector<std::string> warnings;  // a clean conversion has none
  bool clean() const { return error.empty() && warnings.empty(); }
  std::string describe() const {
    return !error.empty() ? error : warnings.empty() ? "" : warnings.front();
  }
};

template <class T>
struct Serialized : SerializerResult {
  std::optional<T> value;
};

class JsonSerializer {
 public:
  template <class T>
  Serialized<Value> TrySerialize(const T& value) const {
    Serialized<Value> r;
    try {
      r.value = TypeOf<T>().get(&value);
    } catch (const std::exception& e) {
      r.error = e.what();
    }
    return r;
  }

  template <class T>
  Serialized<T> TryDeserialize(const Value& tree) const {
    Serialized<T> r;
    FieldContext ctx;  // records hold no references to resolve
    T value{};
    try {
      TypeOf<T>().set(&value, tree, ctx);
      r.value = std::move(value);
    } catch (const std::exception& e) {
      r.error = e.what();
    }
    r.warnings = std::move(ctx.warnings);
    return r;
  }

  std::string PrintPretty(const Value& tree) const { return ToJson(tree, true); }
  // Throws std::runtime_error when the text is not JSON ("" included).
  Value Parse(std::string_view text) const { return ParseJson(text); }
};

}  // namespace hadal

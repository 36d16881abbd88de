// Names for the cases of a parameterised suite. GoogleTest numbers them /0, /1, ... and prints a
// struct parameter as its raw bytes, so a failing case says nothing of itself and cannot be
// picked with a filter. NamedBy<&Case::field> names each case from its own words instead:
// "exactly both bounds away" becomes ExactlyBothBoundsAway. Two cases that would share a name
// stop the suite from starting, which is how a table keeps its descriptions apart.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <type_traits>

namespace hadal::test {

// The letters and digits of `words`, each word capitalised; "Case" plus the index for none.
inline std::string CaseIdentifier(std::string_view words, std::size_t index) {
  std::string name;
  bool wordStart = true;
  for (const char ch : words) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c)) {
      name += wordStart ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
      wordStart = false;
    } else {
      wordStart = true;
    }
  }
  return name.empty() ? "Case" + std::to_string(index) : name;
}

template <auto Field>
struct NamedBy {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    const auto& words = info.param.*Field;
    if constexpr (std::is_pointer_v<std::decay_t<decltype(words)>>)
      return CaseIdentifier(words ? std::string_view(words) : std::string_view(), info.index);
    else
      return CaseIdentifier(std::string_view(words), info.index);
  }
};

}  // namespace hadal::test

// Numbers as decimal text that reads back as exactly the same number: the shortest such text,
// so 0.1f is written "0.1" and not "0.100000001490116".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hadal {

// The shortest round-trip text, with an exponent where that is the usual form ("1e+20").
std::string ShortestText(double d);
std::string ShortestText(float f);

// The same digits laid out without an exponent ("0.00001", "100000000000000000000").
std::string ShortestFixedText(double d);
std::string ShortestFixedText(float f);

// The text printf's "%.*g" gives: `digits` significant digits, trailing zeros dropped.
std::string GeneralText(double d, int digits);

// A float written in decimal, the whole text and nothing else ("1.5", "-2e3", "inf"); nothing
// for anything else, a hexadecimal float, leading spaces or a sign "+" included, or a number
// out of the float's range.
std::optional<float> ParseFloatText(std::string_view text);

// The double nearest to the shortest decimal text of f: 0.1f becomes exactly 0.1.
double FloatToDouble(float f);

}  // namespace hadal

/*
 * Formats numbers by working on their decimal text instead of on binary fractions. Format parses
 * the pattern, takes the shortest text of the magnitude, has RoundDecimalText cut it to the wanted
 * decimals, then fits the integer part to the pattern's width and adds the sign. RoundHalfToEven
 * is separate and rounds the binary value itself.
 */
#include "game/common/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/NumberText.h"

namespace hadal {
namespace {

struct Pattern {
  int intDigits = 1;
  int decimals = 0;
};

// "000.00" gives 3 integer digits and 2 decimals. A "#" before the point is accepted but adds no
// width; any other character, a second point included, throws.
Pattern ParsePattern(std::string_view p) {
  Pattern out{0, 0};
  const auto dot = p.find('.');
  const std::string_view head = p.substr(0, dot);
  const std::string_view tail = dot == std::string_view::npos ? "" : p.substr(dot + 1);
  for (char c : head) {
    if (c != '0' && c != '#') throw std::invalid_argument("unsupported number pattern");
    if (c == '0') ++out.intDigits;
  }
  for (char c : tail) {
    if (c != '0') throw std::invalid_argument("unsupported number pattern");
    ++out.decimals;
  }
  return out;
}

// Rounds the plain decimal text "digits[.digits]" (no sign) to `decimals` places, halves up.
// Works digit by digit on a vector, which also keeps GCC 12's -Wrestrict false positive on
// std::string concatenation at -O3 out of the way.
std::string RoundDecimalText(const std::string& text, int decimals) {
  std::vector<char> digits;
  int intLen = 0;
  bool pastPoint = false;
  int fracSeen = 0;
  bool roundUp = false;
  for (char c : text) {
    if (c == '.') {
      pastPoint = true;
      continue;
    }
    if (!pastPoint) {
      digits.push_back(c);
      ++intLen;
    } else if (fracSeen < decimals) {
      digits.push_back(c);
      ++fracSeen;
    } else {
      // Only the first dropped digit decides: 2.675 at two places drops the 5, so 267 becomes 268.
      if (fracSeen == decimals) roundUp = c >= '5';
      ++fracSeen;
      break;
    }
  }
  for (; fracSeen < decimals; ++fracSeen) digits.push_back('0');
  if (roundUp) {
    int i = static_cast<int>(digits.size()) - 1;
    // The carry runs left through the nines. For 9.99 at one place, 99 turns into 00, a 1 goes in
    // front and the integer part grows to two digits, giving "10.0".
    for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits.insert(digits.begin(), '1');
      ++intLen;
    }
  }
  std::string out;
  for (int i = 0; i < static_cast<int>(digits.size()); ++i) {
    if (i == intLen) out.push_back('.');
    out.push_back(digits[i]);
  }
  return out;
}

// T stays float for a float, since 2.675f widened to double would read as 2.67499... and round
// down.
template <class T>
std::string Format(T value, std::string_view pattern) {
  const Pattern p = ParsePattern(pattern);
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  const bool negative = std::signbit(value);
  std::string rounded = RoundDecimalText(ShortestFixedText(std::fabs(value)), p.decimals);
  // Strip the integer part's leading zeros, then pad to the pattern's width.
  const std::string_view r(rounded);
  const std::size_t dot = std::min(r.find('.'), r.size());
  std::size_t first = r.find_first_not_of('0');
  if (first == std::string_view::npos || first > dot) first = dot;
  const std::string_view digits = r.substr(first, dot - first);
  const std::string_view rest = r.substr(dot);
  // Tested after rounding, so -0.004 with "0.00" gives "0.00" without a minus.
  const bool isZero = r.find_first_not_of("0.") == std::string_view::npos;
  std::string out;
  out.reserve(rounded.size() + static_cast<std::size_t>(p.intDigits) + 1);
  if (negative && !isZero) out.push_back('-');
  for (int i = static_cast<int>(digits.size()); i < p.intDigits; ++i) out.push_back('0');
  out.append(digits);
  // With a pattern such as "#", zero would otherwise come out as an empty text.
  if (digits.empty() && p.intDigits == 0 && rest.empty()) out.push_back('0');
  out.append(rest);
  return out;
}

}  // namespace

std::string FormatNumber(float value, std::string_view pattern) {
  return Format(value, pattern);
}
std::string FormatNumber(double value, std::string_view pattern) {
  return Format(value, pattern);
}

// The rounded value must fit in an int.
int RoundHalfToEven(double value) {
  const double r = std::nearbyint(value);  // the default rounding mode: to nearest, ties to even
  return static_cast<int>(r);
}

}  // namespace hadal

#include "game/common/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace hadal {
namespace {

struct Pattern {
  int intDigits = 1;
  int decimals = 0;
};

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
std::string RoundDecimalText(const std::string& text, int decimals) {
  const auto dot = text.find('.');
  std::string intPart = text.substr(0, dot);
  std::string frac = dot == std::string::npos ? "" : text.substr(dot + 1);
  bool roundUp = false;
  if (static_cast<int>(frac.size()) > decimals) {
    roundUp = frac[decimals] >= '5';
    frac.resize(decimals);
  } else {
    frac.append(decimals - frac.size(), '0');
  }
  std::string digits = intPart + frac;
  if (roundUp) {
    int i = static_cast<int>(digits.size()) - 1;
    for (; i >= 0; --i) {
      if (digits[i] == '9') {
        digits[i] = '0';
      } else {
        ++digits[i];
        break;
      }
    }
    if (i < 0) digits.insert(digits.begin(), '1');
  }
  const std::size_t intLen = digits.size() - decimals;
  std::string out = digits.substr(0, intLen);
  if (decimals > 0) out += "." + digits.substr(intLen);
  return out;
}

template <class T>
std::string Format(T value, std::string_view pattern) {
  const Pattern p = ParsePattern(pattern);
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  char buf[512];
  const bool negative = std::signbit(value);
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed);
  std::string rounded = RoundDecimalText(std::string(buf, res.ptr), p.decimals);
  // Strip the integer part's leading zeros, then pad to the pattern's width.
  const auto dot = rounded.find('.');
  std::string intPart = rounded.substr(0, dot);
  const std::string rest = dot == std::string::npos ? "" : rounded.substr(dot);
  while (intPart.size() > 1 && intPart[0] == '0') intPart.erase(0, 1);
  if (intPart == "0" && p.intDigits == 0) intPart.clear();
  while (static_cast<int>(intPart.size()) < p.intDigits) intPart.insert(0, "0");
  std::string out = intPart + rest;
  const bool isZero = out.find_first_not_of("0.") == std::string::npos;
  return (negative && !isZero ? "-" : "") + out;
}

}  // namespace

std::string FormatNumber(float value, std::string_view pattern) { return Format(value, pattern); }
std::string FormatNumber(double value, std::string_view pattern) { return Format(value, pattern); }

int RoundHalfToEven(double value) {
  const double r = std::nearbyint(value);  // the default rounding mode: to nearest, ties to even
  return static_cast<int>(r);
}

}  // namespace hadal

/*
 * Turns numbers into text through fmt and back through strtof and strtod. The fixed forms start
 * from the shortest text and only move its decimal point, so they keep the same digits.
 */
#include "platform/NumberText.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>

namespace hadal {

namespace {

// fmt writes either plain digits ("-12.5") or digits and an exponent ("1.25e-07"); move the
// point by the exponent and pad with zeros.
std::string WithoutExponent(const std::string& text) {
  const std::size_t e = text.find_first_of("eE");
  // Plain digits, "inf" and "nan" hold no e and pass unchanged.
  if (e == std::string::npos) return text;
  std::string mantissa = text.substr(0, e);
  const int exponent = std::atoi(text.c_str() + e + 1);
  std::string sign;
  if (!mantissa.empty() && mantissa[0] == '-') {
    sign = "-";
    mantissa.erase(0, 1);
  }
  const std::size_t dot = mantissa.find('.');
  int pointAt = static_cast<int>(dot == std::string::npos ? mantissa.size() : dot);
  if (dot != std::string::npos) mantissa.erase(dot, 1);
  pointAt += exponent;
  std::string out;
  if (pointAt <= 0) {
    // "1.25e-07" has digits 125 and pointAt 1 - 7 = -6, giving "0.000000125".
    out = "0." + std::string(static_cast<std::size_t>(-pointAt), '0') + mantissa;
  } else if (pointAt >= static_cast<int>(mantissa.size())) {
    // "1.5e+20" has digits 15 and pointAt 21, so 19 zeros follow.
    out = mantissa + std::string(static_cast<std::size_t>(pointAt) - mantissa.size(), '0');
  } else {
    out = mantissa.substr(0, static_cast<std::size_t>(pointAt)) + "." +
          mantissa.substr(static_cast<std::size_t>(pointAt));
  }
  return sign + out;
}

}  // namespace

std::string ShortestText(double d) {
  return fmt::format("{}", d);
}
// Stays a float throughout: 0.1f gives "0.1", but widened to double it would give
// "0.10000000149011612".
std::string ShortestText(float f) {
  return fmt::format("{}", f);
}
std::string ShortestFixedText(double d) {
  return WithoutExponent(ShortestText(d));
}
std::string ShortestFixedText(float f) {
  return WithoutExponent(ShortestText(f));
}

std::string GeneralText(double d, int digits) {
  return fmt::format("{:.{}g}", d, digits);
}

std::optional<float> ParseFloatText(std::string_view text) {
  if (text.empty() || text.front() == '+' || text.find_first_of("xX \t\n\r\f\v") != text.npos)
    return std::nullopt;
  const std::string s(text);
  char* end = nullptr;
  errno = 0;
  const float v = std::strtof(s.c_str(), &end);
  // The whole text must be consumed, so "1.5m" is refused, as is "1e39", which overflows a float.
  if (errno == ERANGE || end != s.c_str() + s.size()) return std::nullopt;
  return v;
}

// Goes through the short text, so 0.1f becomes the double 0.1.
double FloatToDouble(float f) {
  // Every program runs in the "C" locale, so strtod reads the point that fmt writes.
  return std::strtod(ShortestText(f).c_str(), nullptr);
}

}  // namespace hadal

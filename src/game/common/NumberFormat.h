// Number texts for the cabin displays, always with "." as the point and no grouping:
//   "000.00" coordinates and heading, "00.0" sensors, "000" camera angles, "0.00" volume.
// A pattern gives at least as many integer digits as it has zeros before the point (padded with
// leading zeros) and exactly as many decimals as it has after it. Rounding is half away from
// zero on the number as written in shortest decimal form, so 2.675f gives "2.68" even though
// the float is a hair below 2.675. A "-" leads negative numbers that do not round to zero.
#pragma once

#include <string>
#include <string_view>

namespace hadal {

std::string FormatNumber(float value, std::string_view pattern);
std::string FormatNumber(double value, std::string_view pattern);

// Rounds to the nearest integer, halves to the even neighbour (500.5 -> 500, 501.5 -> 502).
int RoundHalfToEven(double value);

}  // namespace hadal

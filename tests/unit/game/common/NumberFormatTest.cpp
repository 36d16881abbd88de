// The display formats: padding, decimals, rounding, signs, and the map's halves-to-even.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "game/common/NumberFormat.h"

namespace hadal {
namespace {

// Checks how numbers are turned into display text and how the map readout rounds. Tables of value,
// pattern and expected text run through FormatNumber, once per row, after narrowing the value to
// float; a separate test covers double. In a pattern, the zeros before the point are a minimum
// width and those after it fix the decimals, with halves going away from zero. RoundHalfToEven has
// its own table because it treats halves differently: 0.5 gives 0 there but "001" with the pattern
// "000".
struct FormatCase {
  double value;
  const char* pattern;
  const char* expected;
};

class NumberFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormatTest, FormatsAsTheDisplaysShowIt) {
  const FormatCase c = GetParam();
  EXPECT_EQ(FormatNumber(static_cast<float>(c.value), c.pattern), c.expected)
      << c.value << " as " << c.pattern;
}

// The nearest binary value to 2.675 lies just below it, yet 002.68 is expected, so rounding has to
// follow the decimal digits. Rounding may add a digit, as 999.999 becomes 1000.00, and a value
// that rounds to zero loses its minus sign, as -0.001 does.
INSTANTIATE_TEST_SUITE_P(
    Displays, NumberFormatTest,
    ::testing::Values(
        // coordinates and heading
        FormatCase{5.5, "000.00", "005.50"}, FormatCase{-7.25, "000.00", "-007.25"},
        FormatCase{1234.5, "000.00", "1234.50"}, FormatCase{0, "000.00", "000.00"},
        FormatCase{270, "000.00", "270.00"}, FormatCase{2.675, "000.00", "002.68"},
        FormatCase{-2.675, "000.00", "-002.68"}, FormatCase{999.999, "000.00", "1000.00"},
        FormatCase{-0.001, "000.00", "000.00"},
        // sensors
        FormatCase{3.5, "00.0", "03.5"}, FormatCase{12, "00.0", "12.0"},
        FormatCase{9.96, "00.0", "10.0"}, FormatCase{0.05, "00.0", "00.1"},
        // camera angles and field of view
        FormatCase{7.6, "000", "008"}, FormatCase{345.5, "000", "346"},
        FormatCase{-5, "000", "-005"}, FormatCase{90, "000", "090"}, FormatCase{0.5, "000", "001"},
        FormatCase{-0.5, "000", "-001"},
        // volume and positioned IDs
        FormatCase{0.125, "0.00", "0.13"}, FormatCase{1, "0.00", "1.00"},
        FormatCase{10.5, "0.00", "10.50"}, FormatCase{-2, "0.00", "-2.00"},
        FormatCase{0.004, "0.00", "0.00"}, FormatCase{300.25, "0.00", "300.25"}));

TEST(NumberFormat, IgnoresTheProcessLocale) {
  // A locale with "," as the decimal point must not leak into the displays.
  struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Groups of three digits, so a leak of this locale would turn 1234.50 into "1.234,50".
    std::string do_grouping() const override { return "\3"; }
  };
  // The new locale takes ownership of the facet, so it needs no delete. The call returns the
  // previous global locale, kept for restoring.
  const std::locale saved =
      std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
  EXPECT_EQ(FormatNumber(1234.5f, "000.00"), "1234.50");
  // The global locale belongs to the whole process and would reach later tests. The check above is
  // an EXPECT, so this line runs even when it fails.
  std::locale::global(saved);
}

TEST(NumberFormat, DoubleValuesUseTheSameRules) {
  EXPECT_EQ(FormatNumber(2.675, "0.00"), "2.68");
  EXPECT_EQ(FormatNumber(-1234.5, "000"), "-1235");
}

struct EvenCase {
  double value;
  int expected;
};

class RoundHalfToEvenTest : public ::testing::TestWithParam<EvenCase> {};

TEST_P(RoundHalfToEvenTest, HalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(RoundHalfToEven(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(MapReadout, RoundHalfToEvenTest,
                         ::testing::Values(EvenCase{500.5, 500}, EvenCase{501.5, 502},
                                           EvenCase{0.5, 0}, EvenCase{1.5, 2}, EvenCase{999.4, 999},
                                           EvenCase{999.6, 1000}, EvenCase{-0.5, 0},
                                           EvenCase{-1.5, -2}));

}  // namespace
}  // namespace hadal

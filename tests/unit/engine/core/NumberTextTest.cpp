// Numbers written as text must read back as the same number, in the shortest form, on every
// standard library (the browser's has no floating-point to_chars).
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

#include "platform/NumberText.h"

namespace hadal {
namespace {

// Checks the conversions between numbers and text in both directions. ShortestText and
// ShortestFixedText must give digits that read back as the same value, GeneralText rounds to a
// given number of digits, and ParseFloatText accepts a text only as a whole. FloatToDouble links
// the two types by way of the decimal a float would be written as.
struct FixedCase {
  double value;
  const char* text;
};

TEST(NumberTextTest, FixedFormHasNoExponentAndTheShortestDigits) {
  const FixedCase cases[] = {
      {0.0, "0"},
      {-12.5, "-12.5"},
      {0.1, "0.1"},
      {1e-5, "0.00001"},
      {1.25e-7, "0.000000125"},
      {-3.5e-4, "-0.00035"},
      {1e20, "100000000000000000000"},
      {1.5e17, "150000000000000000"},
      {123456.75, "123456.75"},
      {2.5e16, "25000000000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortestFixedText(c.value), c.text) << c.value;
  // A float gets the shortest digits that identify it as a float. Widened to double first, 0.1f
  // would print as 0.10000000149011612.
  EXPECT_EQ(ShortestFixedText(0.1f), "0.1");
  EXPECT_EQ(ShortestFixedText(3e-6f), "0.000003");
}

TEST(NumberTextTest, ShortestTextReadsBackExactly) {
  // The ends of the range strain the fixed form most: the largest double needs 309 digits, and the
  // smallest has 323 zeros after the point.
  const double values[] = {0.1,
                           1.0 / 3,
                           2.0 / 3e-9,
                           6.02214076e23,
                           -1e-300,
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::denorm_min()};
  for (double v : values) {
    EXPECT_EQ(std::strtod(ShortestText(v).c_str(), nullptr), v) << ShortestText(v);
    EXPECT_EQ(std::strtod(ShortestFixedText(v).c_str(), nullptr), v) << ShortestFixedText(v);
  }
}

TEST(NumberTextTest, FloatBecomesTheDoubleOfItsShortestDecimal) {
  EXPECT_EQ(FloatToDouble(0.1f), 0.1);
  EXPECT_EQ(FloatToDouble(-2.75f), -2.75);
  EXPECT_EQ(FloatToDouble(1e-7f), 1e-7);
  // The decimal must not round past the largest float, or the cast back would not return it.
  EXPECT_EQ(static_cast<float>(FloatToDouble(std::numeric_limits<float>::max())),
            std::numeric_limits<float>::max());
}

TEST(NumberTextTest, GeneralTextKeepsTheAskedSignificantDigits) {
  EXPECT_EQ(GeneralText(1.0f, 7), "1");
  EXPECT_EQ(GeneralText(2.5f, 7), "2.5");
  EXPECT_EQ(GeneralText(0.1f, 7), "0.1");
  EXPECT_EQ(GeneralText(1.0 / 3, 7), "0.3333333");
  // Eight digits do not fit into seven, so the value is rounded and takes an exponent.
  EXPECT_EQ(GeneralText(12345678.0, 7), "1.234568e+07");
}

TEST(NumberTextTest, ParseFloatTextTakesOnlyAWholeDecimalNumber) {
  EXPECT_EQ(ParseFloatText("1.5"), 1.5f);
  EXPECT_EQ(ParseFloatText("-2e3"), -2000.0f);
  EXPECT_EQ(ParseFloatText("0.1"), 0.1f);
  // Several of these would get through strtof, which skips leading spaces and takes a plus sign
  // and hex. "1e999" is well formed but out of range.
  for (const char* bad : {"", " 1", "1 ", "+1", "1.5x", "0x10", "abc", "1e999", "."})
    EXPECT_FALSE(ParseFloatText(bad).has_value()) << '"' << bad << '"';
}

}  // namespace
}  // namespace hadal

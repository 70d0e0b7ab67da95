// The C-library forms of the number conversions (the browser build's) against the standard
// library's: every text must be the same byte for byte, or traces of the two builds differ.

#include "platform/core/float_chars.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/random.h"

namespace {

// Runs sw::portable's conversions beside std::to_chars and std::from_chars and compares the
// results. Writing is checked in the shortest form and with a fixed number of digits; reading is
// checked on well-formed and malformed text; a last test writes numbers and reads them back.
// Random values come from fixed seeds, so a failing value turns up again on the next run.
std::string standardText(float v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string portableText(float v) {
  char buf[64];
  auto r = sw::portable::floatToChars(buf, buf + sizeof buf, v);
  EXPECT_EQ(r.ec, std::errc());
  // to_chars-style functions write no terminating null, so the text ends at r.ptr and not at a
  // zero byte.
  return std::string(buf, r.ptr);
}

TEST(FloatChars, ShortestFormMatchesTheStandardOnChosenValues) {
  // The shortest form picks plain or scientific notation by length: 100 stays "100", while 0.0001
  // becomes "1e-04", one character shorter. 16777217 lies just past the whole numbers a float can
  // hold one by one and is stored as 16777216. 1e-45f is the smallest denormal, the same value as
  // denorm_min().
  const float values[] = {0.0f,
                          -0.0f,
                          1.0f,
                          -1.0f,
                          0.1f,
                          0.3f,
                          2.05f,
                          1.07f,
                          3.0f,
                          100.0f,
                          1e7f,
                          1e8f,
                          1e10f,
                          12345678e3f,
                          1.5e-5f,
                          0.0001f,
                          0.001234f,
                          123456.7f,
                          16777216.0f,
                          16777217.0f,
                          3.4028235e38f,
                          1.1754944e-38f,
                          1e-45f,
                          std::numeric_limits<float>::denorm_min(),
                          0.02f,
                          400.0f,
                          -13.125f,
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  for (float v : values) EXPECT_EQ(portableText(v), standardText(v)) << standardText(v);
}

TEST(FloatChars, ShortestFormMatchesTheStandardOnRandomFloats) {
  sw::Random random(7);
  int mismatches = 0;
  // Stops after ten mismatches, so that a broken conversion does not flood the output.
  for (int i = 0; i < 200000 && mismatches < 10; ++i) {
    // Two draws form the high and low halves of the bit pattern. Random bits spread over the
    // exponents, reaching tiny and huge numbers that an even spread over a range would hardly
    // meet.
    const auto bits =
        std::uint32_t(random.range(0, 65536)) << 16 | std::uint32_t(random.range(0, 65536));
    const float v = std::bit_cast<float>(bits);
    // The chosen values above hold no NaN either, so the writing of NaN is not compared in these
    // tests.
    if (std::isnan(v)) continue;
    if (portableText(v) != standardText(v)) {
      ++mismatches;
      ADD_FAILURE() << "bits " << bits << ": " << portableText(v) << " vs " << standardText(v);
    }
  }
  // Numbers the game writes: positions, speeds and times of a few digits.
  for (int i = 0; i < 100000 && mismatches < 10; ++i) {
    const float v = random.range(-500.0f, 500.0f);
    if (portableText(v) != standardText(v)) {
      ++mismatches;
      ADD_FAILURE() << portableText(v) << " vs " << standardText(v);
    }
  }
}

TEST(FloatChars, FixedFormMatchesTheStandard) {
  // Halves that binary holds exactly show the rounding to even: with no digits 0.5 gives "0", 1.5
  // gives "2" and 2.5 gives "2"; with two digits 0.125 gives "0.12".
  const double values[] = {0.0,
                           -0.0,
                           0.5,
                           1.5,
                           2.5,
                           -2.5,
                           0.125,
                           1.0 / 3.0,
                           16.666666666666668,
                           1e15,
                           1e20,
                           -1e300,
                           123.456,
                           0.0049999999999999};
  for (double v : values) {
    for (int digits = 0; digits <= 6; ++digits) {
      // The longest text is -1e300 with six digits: a sign, 301 digits, a point and 6 more, 309
      // characters in all.
      char a[400], b[400];
      auto ra = std::to_chars(a, a + sizeof a, v, std::chars_format::fixed, digits);
      auto rb = sw::portable::fixedToChars(b, b + sizeof b, v, digits);
      EXPECT_EQ(std::string(b, rb.ptr), std::string(a, ra.ptr)) << v << " " << digits;
    }
  }
  char tiny[4];
  // "12345.00" needs 8 characters and the buffer has 4, so the call has to report it and not write
  // past the end.
  EXPECT_EQ(sw::portable::fixedToChars(tiny, tiny + sizeof tiny, 12345.0, 2).ec,
            std::errc::value_too_large);
}

// Reads `text` both ways; the results (error, characters read, value) must agree.
template <class T>
void expectSameRead(std::string_view text) {
  // Both start at the same unlikely value. from_chars leaves its target alone on an error, so the
  // comparison below also shows that the portable form does.
  T a = T(-7), b = T(-7);
  auto ra = std::from_chars(text.data(), text.data() + text.size(), a);
  auto rb = sw::portable::floatFromChars(text.data(), text.data() + text.size(), b);
  EXPECT_EQ(rb.ec, ra.ec) << "'" << text << "'";
  EXPECT_EQ(rb.ptr - text.data(), ra.ptr - text.data()) << "'" << text << "'";
  // NaN is unequal to itself and may carry different bits, so it is only checked to be NaN on both
  // sides. Other values are compared by their bits, which tells -0 from 0.
  if (std::isnan(a)) {
    EXPECT_TRUE(std::isnan(b)) << "'" << text << "'";
  } else {
    using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
    EXPECT_EQ(std::bit_cast<Bits>(b), std::bit_cast<Bits>(a))
        << "'" << text << "' " << a << " vs " << b;
  }
}

TEST(FloatChars, ReadingMatchesTheStandard) {
  // Many of these part from_chars from strtod, which accepts "+1" and " 1" and reads "0x1p3" as 8;
  // from_chars refuses the first two and reads just the "0" of the third. "1e+" has no exponent
  // digits, so only its "1" is used. "1e50" is too large for a float but not for a double, and
  // "1e400" is too large for both.
  const std::string_view texts[] = {
      "0",
      "-0",
      "1",
      "1.5",
      "-2.25",
      ".5",
      "5.",
      ".",
      "-",
      "",
      "+1",
      " 1",
      "1 ",
      "1e3",
      "1E3",
      "1e",
      "1e+",
      "1e-2",
      "2.5e-3x",
      "0x1p3",
      "12abc",
      "inf",
      "-inf",
      "INF",
      "infinity",
      "infx",
      "nan",
      "-nan",
      "nan(123)",
      "nan(",
      "1e50",
      "1e-50",
      "1e400",
      "1e-400",
      "00012.500",
      "0.1000000000000000055511151231257827",
      "1.",
      "--1",
      "e5",
      "0.02",
      "16.666666666666668",
      "123456789012345678901234567890123456789012345678901234567890123456789012345678901"};
  for (std::string_view t : texts) {
    expectSameRead<float>(t);
    expectSameRead<double>(t);
  }
}

TEST(FloatChars, ShortestTextReadsBackExactly) {
  sw::Random random(11);
  for (int i = 0; i < 20000; ++i) {
    const float v = random.range(-1000.0f, 1000.0f);
    const std::string text = portableText(v);
    float back = 0;
    auto r = sw::portable::floatFromChars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(r.ec, std::errc());
    // Exact equality is meant: the shortest form keeps as many digits as are needed to tell a
    // float from its neighbours.
    EXPECT_EQ(back, v) << text;
  }
}

}  // namespace

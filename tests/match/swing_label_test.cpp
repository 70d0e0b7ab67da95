// The wind indicator's text: two digits after the point, cut (never rounded) from the 32-bit
// swing strength.

#include "match/swing_label.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SwingLabel, TwoDigitsCutFromTheFloat) {
  struct Case {
    float swing;
    const char* text;
  };
  const Case cases[] = {
      {2.5f, "2.50"},
      {3.0f, "3.00"},
      {0.1f, "0.10"},
      {1.07f, "1.07"},  // the hundredths keep their leading zero
      {2.05f, "2.04"},  // as a float 2.05 lies just below it; the cut keeps 4
      {0.0f, "0.00"},   // the first ball may not swing at all
      {0.999f, "0.99"},
      {1.01f, "1.00"},  // and so does 1.01
      {3.01f, "3.00"},  // the top of the range is stored just below 3.01
      {std::nextafter(3.0f, 0.0f), "2.99"},
      {std::nextafter(1.0f, 2.0f), "1.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.swing);
    EXPECT_EQ(SwingLabel(c.swing).text(), c.text);
  }
  // One label shown each strength in turn, some twice running, reads each one's text.
  SwingLabel shown(2.5f);
  for (const Case& c : cases)
    for (int again = 0; again < 2; ++again) {
      SCOPED_TRACE(c.swing);
      shown.show(c.swing);
      EXPECT_EQ(shown.text(), c.text);
    }
  shown.show(0.0f);
  shown.show(-0.0f);
  EXPECT_EQ(shown.text(), "-0.00") << "negative zero is a value of its own";
}

}  // namespace

/*
 * Checks that integerText gives a minus sign or a leading blank, then the digits, then one
 * trailing blank, at both 16-bit ends.
 */
#include "core/integer_text.h"

#include <gtest/gtest.h>

namespace quorvant {
namespace {

TEST(IntegerTextTest, SignPositionDigitsAndOneBlank) {
  EXPECT_EQ(integerText(80), " 80 ");
  EXPECT_EQ(integerText(-5), "-5 ");
  EXPECT_EQ(integerText(0), " 0 ");
  EXPECT_EQ(integerText(-32768), "-32768 ");
  EXPECT_EQ(integerText(32767), " 32767 ");
}

}  // namespace
}  // namespace quorvant

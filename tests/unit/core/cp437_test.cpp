// UTF-8 text taken as code page 437 bytes only when every character has its glyph.
#include "core/cp437.h"

#include <gtest/gtest.h>

namespace quorvant {
namespace {

TEST(Cp437, Utf8TakenExactlyOrNotAtAll) {
  EXPECT_EQ(utf8ToCp437Exactly("ABCDE *"), "ABCDE *");
  EXPECT_EQ(utf8ToCp437Exactly("é█☺"), "\x82\xdb\x01");
  EXPECT_EQ(utf8ToCp437Exactly(""), "");
  for (const char* refused : {"\t", "a\x7f", "€", "caf\xe9", "\xc3"}) {
    EXPECT_EQ(utf8ToCp437Exactly(refused), std::nullopt) << refused;
  }
}

// The program's own texts: control codes pass as they are, and bytes that are
// not UTF-8 (an overlong ':' here) are never taken for a character.
TEST(Cp437, OwnTextsKeepControlCodesAndRefuseMalformedBytes) {
  EXPECT_EQ(utf8ToCp437("┤x├\r\n"), "\xb4x\xc3\r\n");
  EXPECT_EQ(utf8ToCp437("a\xc0\xba€"), "a???");
}

}  // namespace
}  // namespace quorvant

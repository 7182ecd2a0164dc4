#include "terminal/glyph_drawing.h"

#include <gtest/gtest.h>

#include <string>

#include "core/cp437.h"

namespace quorvant {
namespace {

// C0 controls and DEL through the C1 range count as controls; a glyph in either range would act on
// the terminal instead of being drawn.
bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// The letters the test accepts for a line-drawing glyph.
const std::string kAcsLetters = "qxlkmjtuwvnha0";

TEST(GlyphDrawing, NoByteIsEverDrawnAsAControlCharacter) {
  for (const GlyphMode mode : {GlyphMode::kUnicode, GlyphMode::kAscii}) {
    for (int code = 0; code < 256; ++code) {
      const DrawnGlyph glyph = drawnGlyph(static_cast<std::uint8_t>(code), mode);
      switch (glyph.kind) {
        case DrawnGlyph::Kind::kUnicode:
          EXPECT_FALSE(isControl(glyph.value)) << code;
          break;
        case DrawnGlyph::Kind::kAscii:
          EXPECT_GE(glyph.value, U' ') << code;
          EXPECT_LT(glyph.value, U'\x7f') << code;
          break;
        case DrawnGlyph::Kind::kAcs:
          EXPECT_NE(kAcsLetters.find(static_cast<char>(glyph.value)), std::string::npos) << code;
          break;
      }
      EXPECT_GE(asciiStandIn(static_cast<std::uint8_t>(code)), ' ') << code;
      EXPECT_LT(asciiStandIn(static_cast<std::uint8_t>(code)), '\x7f') << code;
    }
  }
}

TEST(GlyphDrawing, UnicodeModeDrawsTheCodePage437Glyph) {
  for (int code = 0; code < 256; ++code) {
    const DrawnGlyph glyph = drawnGlyph(static_cast<std::uint8_t>(code), GlyphMode::kUnicode);
    EXPECT_EQ(glyph.kind, DrawnGlyph::Kind::kUnicode);
    EXPECT_EQ(glyph.value, cp437Glyph(static_cast<std::uint8_t>(code))) << code;
  }
  // Byte 0 draws as a space, while bytes 8, 13, 27 and 127 keep their picture glyphs, which are
  // sent as characters and not as the controls they picture.
  EXPECT_EQ(drawnGlyph(0, GlyphMode::kUnicode).value, U' ');
  EXPECT_EQ(drawnGlyph(8, GlyphMode::kUnicode).value, U'◘');
  EXPECT_EQ(drawnGlyph(13, GlyphMode::kUnicode).value, U'♪');
  EXPECT_EQ(drawnGlyph(27, GlyphMode::kUnicode).value, U'←');
  EXPECT_EQ(drawnGlyph(127, GlyphMode::kUnicode).value, U'⌂');
}

TEST(GlyphDrawing, AsciiModeUsesLineDrawingForBoxesAndStandInsElsewhere) {
  struct Case {
    const char* utf8;
    DrawnGlyph::Kind kind;
    char value;
  };
  const Case cases[] = {
      {"─", DrawnGlyph::Kind::kAcs, 'q'},   {"═", DrawnGlyph::Kind::kAcs, 'q'},
      {"│", DrawnGlyph::Kind::kAcs, 'x'},   {"├", DrawnGlyph::Kind::kAcs, 't'},
      {"┤", DrawnGlyph::Kind::kAcs, 'u'},   {"┼", DrawnGlyph::Kind::kAcs, 'n'},
      {"╔", DrawnGlyph::Kind::kAcs, 'l'},   {"┘", DrawnGlyph::Kind::kAcs, 'j'},
      {"█", DrawnGlyph::Kind::kAcs, '0'},   {"A", DrawnGlyph::Kind::kAscii, 'A'},
      {"é", DrawnGlyph::Kind::kAscii, 'e'}, {"◘", DrawnGlyph::Kind::kAscii, '#'},
      {"½", DrawnGlyph::Kind::kAscii, '%'}, {"ß", DrawnGlyph::Kind::kAscii, 'B'},
  };
  for (const auto& c : cases) {
    // Each case names its byte by a UTF-8 glyph converted to code page 437, taking the first byte
    // of the result.
    const auto code = static_cast<std::uint8_t>(utf8ToCp437(c.utf8)[0]);
    const DrawnGlyph glyph = drawnGlyph(code, GlyphMode::kAscii);
    EXPECT_EQ(glyph.kind, c.kind) << c.utf8;
    EXPECT_EQ(glyph.value, static_cast<char32_t>(c.value)) << c.utf8;
  }
  EXPECT_EQ(drawnGlyph(0, GlyphMode::kAscii).value, U' ');
}

TEST(GlyphDrawing, GlyphsTheTerminalWouldNotShowInOneColumnUseStandIns) {
  const GlyphTable table =
      glyphTable(GlyphMode::kUnicode, [](char32_t glyph) { return glyph != U'♥' && glyph != U'≡'; });
  EXPECT_EQ(table[3].kind, DrawnGlyph::Kind::kAscii);
  EXPECT_EQ(table[3].value, static_cast<char32_t>(asciiStandIn(3)));
  EXPECT_EQ(table[240].kind, DrawnGlyph::Kind::kAscii);
  EXPECT_EQ(table[4].kind, DrawnGlyph::Kind::kUnicode);
  EXPECT_EQ(table[4].value, U'♦');
  // Without a check, ASCII mode still sends 0xC4, the ─ box piece, as line drawing.
  EXPECT_EQ(glyphTable(GlyphMode::kAscii)[0xC4].kind, DrawnGlyph::Kind::kAcs);
}

}  // namespace
}  // namespace quorvant

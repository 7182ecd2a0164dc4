// Passes of normalisation, redraw, quit question and entries.
#include "editor/layout_editor.h"

#include <gtest/gtest.h>

#include "editor_test_support.h"
#include "screen/memory_display.h"
#include "test_support.h"

namespace quorvant {
namespace {

using test::errorOf;
using test::sampleOf;

// Five records of 36 characters: a number, a name, a mark, ten answers, 99.
SampleSet exampleSample() {
  return sampleOf({"01DORAN KESSLEY B      x344143123299", "02MARLO VINT A         x123451234599",
                   "03PETRA OSGOOD C       x554433221199", "04QUILL ARVEN D        x212121212199",
                   "05SELMA TORRID E       x434343434399"});
}

class LayoutEditorTest : public ::testing::Test {
 protected:
  LayoutEditorTest() { console.moveCursor(5, 1); }

  MemoryDisplay display;
  Console console{display};
  const ScreenGeometry geometry = ScreenGeometry::forRows(25);
};

TEST_F(LayoutEditorTest, TwoPassesEndWithTheLayoutTheLastPassShowed) {
  FieldLayout layout{3, 25, 20, 12, 0, 0, 0};
  // Pass 1 shows NAME cut to 21 and RESPONSES1 right after it; the user moves
  // RESPONSES1 to 25 and asks for 15, which pass 2 cuts to 12; then quits.
  display.typeLines({"n", "", "", "25", "15", "", "", "y"});
  runLayoutEditor(console, "DATA.TXT", layout, exampleSample(), geometry);

  EXPECT_EQ(layout, (FieldLayout{3, 21, 25, 12, 0, 0, 0}));
  EXPECT_EQ(display.keysLeft(), 0u);
  const Screen& screen = console.screen();
  EXPECT_EQ(screen.rowText(1).substr(0, 28), "     SCORBEX'S FORMAT FINDER");
  EXPECT_NE(screen.rowText(2).find("DATA.TXT"), std::string::npos);
  EXPECT_EQ(screen.rowText(4), "Start:  3  21         25     12                      0      0");
  const std::vector<std::string> firstSheet{"      Junk1┤01├",
                                            "       Name┤DORAN KESSLEY B      ├",
                                            "      Junk2┤x├",
                                            "  Response1┤344143123299├",
                                            "",
                                            "      Junk1┤02├"};
  EXPECT_EQ(test::rows(screen, 6, 11), firstSheet);
  // The quit question of pass 2 over the entries of pass 1.
  EXPECT_EQ(screen.rowText(geometry.promptRow),
            "Quit [No]? y   Length    Rspns1: Start 25 Length 15 Rspns2: Start    Length");
}

// Entries of 32766 and 2 for NAME ended the program once; now the extremes in
// every entry leave it running and the layout within 16 bits.
TEST_F(LayoutEditorTest, ExtremeEntriesLeaveTheEditorRunning) {
  FieldLayout layout{3, 21, 25, 10, 0, 0, 0};
  display.typeLines({"n", "32766", "2", "", "", "", "",                            // pass 1
                     "n", "32767", "32767", "-32768", "32767", "-32768", "32767",  // pass 2
                     "y", "y"});  // RESPONSES2 starts before column 1: Y twice
  runLayoutEditor(console, "DATA.TXT", layout, exampleSample(), geometry);
  EXPECT_EQ(display.keysLeft(), 0u);
  // NAME moved back into record 3, RESPONSES1 after it and cut to nothing,
  // RESPONSES2 within the 200 responses, its start as typed.
  EXPECT_EQ(layout, (FieldLayout{16, 21, 37, 0, -32768, 200, 0}));
}

// A refused reply on the prompt row scrolls the screen by two rows, a fifth
// character in the last entry by one; the next pass starts from a whole screen.
TEST_F(LayoutEditorTest, TheHeaderIsDrawnAgainAfterTheScreenScrolled) {
  FieldLayout untouched{3, 21, 25, 10, 0, 0, 0};
  display.typeLines({"y"});
  runLayoutEditor(console, "DATA.TXT", untouched, exampleSample(), geometry);
  const std::vector<std::string> whole = test::rows(console.screen(), 1, geometry.promptRow - 1);

  MemoryDisplay scrolled;
  Console again(scrolled);
  FieldLayout layout = untouched;
  scrolled.typeLines({"1,5", "n", "", "", "", "", "", "",  // Redo from start
                      "n", "", "", "", "", "", "00000",    // the reply runs past column 80
                      "y"});
  runLayoutEditor(again, "DATA.TXT", layout, exampleSample(), geometry);
  EXPECT_EQ(scrolled.keysLeft(), 0u);
  EXPECT_EQ(again.screen().scrollCount(), 3);
  EXPECT_EQ(test::rows(again.screen(), 1, geometry.promptRow - 1), whole);
  EXPECT_EQ(again.screen().rowText(geometry.promptRow), "Quit [No]? y");
}

}  // namespace
}  // namespace quorvant

/*
 * Draws the three help pages on a console and also turns them into plain text. showHelpPages draws
 * the pages one after another, with a key prompt and a wait after each of the first two.
 * helpPagesText draws each page onto its own display and reads its rows back. It then joins the
 * pages with the command-line and exit-status summary. The drawing functions touch only the
 * console they are handed, so the same code serves both paths.
 */
#include "program/help_pages.h"

#include <initializer_list>
#include <string_view>

#include "core/pc_colour.h"
#include "screen/memory_display.h"

namespace quorvant {

namespace {

// Masked line ends and tabs in a record show as this glyph; written as data so
// that it is not taken for a backspace.
constexpr std::string_view kMaskGlyph = "\x08";

// Each entry becomes its own row through writeLine, and an empty entry leaves a blank row; the
// pages use these blank rows for spacing.
void writeLines(Console& console, std::initializer_list<std::string_view> lines) {
  for (const std::string_view line : lines) {
    console.writeLine(line);
  }
}

// The page stays until a key is pressed now; keys typed earlier do not turn it.
void awaitPageTurn(Console& console) {
  console.awaitKey();
  console.pollKey();
  // The screen is cleared only after the key, so the old page stays up during the wait and the
  // next page starts on a blank screen.
  console.clearScreen();
}

void showUsagePage(Console& console) {
  console.tabTo(27);
  console.writeLine("SCORBEX'S FORMAT FINDER");
  // The last, empty entry leaves a blank row between the text and the prompt that showHelpPages
  // writes under this page.
  writeLines(console, {
                          "USAGE:",
                          "     QUORVANT /?             displays this help screen",
                          "     QUORVANT InputFile InitFile.ini",
                          "                             InputFile and InitFile.ini are optional",
                          "                             InitFile.ini must be the second filename given.",
                          "",
                          "     This program will help you define the structure of data files to be used",
                          "with SCORBEX.  The input file only needs to contain 4 score sheets (just 2",
                          "can be used, but starting parameter estimates may not be as good).  You adjust",
                          "the starting position and length of two or three fields:  NAME, RESPONSES1,",
                          "and RESPONSES2.  When you finish, you will be asked if the program should make",
                          "an initialization file, and, if so, what filename to use.  If you're lucky,",
                          "the program's starting parameter estimates will be correct, and you won't have",
                          "to adjust anything!",
                          "",
                      });
}

// Below pages 1 and 2, which wait for a key.
void writePageTurnPrompt(Console& console) {
  // Only showHelpPages calls this, so the text from helpPagesText has no prompt. The question
  // colour stays set afterwards, which is why the next pages each set kText before they draw
  // anything.
  console.setColour(pc_colour::kQuestion);
  console.writeText("Press any key to continue");
}

// The legend row of the editor screen; it fills all 80 columns.
void writeSampleLegend(Console& console) {
  console.writeText(cp437(" ├Junk1┼"));
  // Only the NAME segment gets the name colour; kText is set back before the rest so that the
  // other segments of the legend row are plain.
  console.setColour(pc_colour::kName);
  console.writeText(cp437("──NAME──"));
  console.setColour(pc_colour::kText);
  console.writeLine(cp437("┼Junk2┼──RESPONSES1──┼Junk3┤   ├Junk4┼──RESPONSES2──┼Junk5┤     "));
}

// The values line under the legend: starts in bright white, lengths in white.
void writeSampleValues(Console& console) {
  // Each bright value is followed by a plain one, three pairs in all, and each tabTo puts its
  // value at a fixed column under the legend row above.
  console.setColour(pc_colour::kBright);
  console.writeText("Start: 2");
  console.setColour(pc_colour::kText);
  console.tabTo(11);
  console.writeInteger(21);
  console.setColour(pc_colour::kBright);
  console.tabTo(22);
  console.writeInteger(23);
  console.setColour(pc_colour::kText);
  console.tabTo(29);
  console.writeInteger(125);
  console.setColour(pc_colour::kBright);
  console.tabTo(53);
  console.writeInteger(2);
  console.setColour(pc_colour::kText);
  console.tabTo(60);
  console.writeIntegerLine(0);
}

void writeSampleSheet(Console& console) {
  // Junk1 is drawn bright as the first field of the sheet, which the page text further down says
  // is bright white; the mask glyph is its only content.
  console.setColour(pc_colour::kBright);
  console.writeBlanks(5);
  console.writeText("Junk1");
  console.setColour(pc_colour::kText);
  console.writeText(cp437("┤"));
  console.writeData(kMaskGlyph);
  console.writeLine(cp437("├"));
  console.writeText("      Name");
  console.setColour(pc_colour::kName);
  console.writeText(cp437("┤DORAN KESSLEY B      ├"));
  console.setColour(pc_colour::kText);
  // Too long for the rest of the name's row, so the fit rule starts a new row.
  console.writeLine(cp437(" Response1┤3441431232212323234534145133315312125542134121341333152124314332251├"));
  console.writeLine(cp437(" Response1┤433214332222355415341531335323332412514242122131245       ├"));
}

void showScreenPage(Console& console) {
  console.setColour(pc_colour::kText);
  console.tabTo(35);
  console.writeLine("THE SCREEN");
  console.writeLine();
  writeSampleLegend(console);
  writeSampleValues(console);
  writeLines(console, {
                          "",
                          "     Current parameters for the three main fields are displayed with starting",
                          "positions in bright white and lengths in normal white.",
                          "",
                      });
  writeSampleSheet(console);
  writeLines(console, {"", "The name of the first field in each score sheet is in bright white.  "});
  console.writeText(cp437("┤"));
  console.writeText("The field contents are inside these things.");
  console.writeLine(cp437("├"));
  console.writeText("Linefeeds and carriage returns appear as ");
  // The glyph is written where the sentence names it, so the page shows the same symbol as the
  // sample sheet above.
  console.writeData(kMaskGlyph);
  console.writeLine(".");
  console.writeLine();
}

void showStrategyPage(Console& console) {
  console.setColour(pc_colour::kText);
  console.tabTo(36);
  console.writeLine("STRATEGY");
  writeLines(console, {
                          "     1) First, fit the name in the NAME field by adjusting the start and ",
                          "length of that field.  The other parameters can be left as they are.  Press ",
                          "enter to leave a parameter unchanged. NAME is limited to 21 characters.  Extra",
                      });
  // These pieces fill the row to column 80; the next line follows on the next row.
  console.writeText("name characters will go in a Junk field and not be used.  Note that ");
  console.writeText("\"");
  console.writeText("ShortFirst");
  console.writeText("\"");
  writeLines(console, {
                          "(which is 3rd record length - 1st) is automatically determined, though you can",
                          "change the value when the program first starts.",
                          "     If your score sheets are on two records, NAME may only be correct on every",
                          "other sheet at this point.  That's OK for now (wait to step 3 to fix that).",
                          "     2) Next, fit the first set of responses in the RESPONSES1 field by ",
                          "adjusting the start and length of that field.  An easy way to set the start",
                          "of RESPONSES1 is to set it to start in the middle of the NAME field.  The",
                          "program will change it to start immediately after the NAME field.  The",
                          "maximum length of RESPONSES1 is 200.  If this places it beyond the end of the ",
                          "record, its length is reduced automatically.  A restriction of this program is ",
                          "that RESPONSES1 must come after NAME.  (That restriction is not present in the ",
                          "SCORBEX program, however.)                 ",
                          "     3) Finally, adjust the start and length of RESPONSES2 so that the rest ",
                          "of the responses fit in that field.  This may not be necessary if all the ",
                          "responses are in the first record.  In that case leave RESPONSES2 set at ",
                          "zero.  An easy way to set the length of this field is to set it to, say, ",
                          "300.  The sum of RESPONSES2 and RESPONSES1 cannot be greater than 200, so ",
                          "RESPONSES2 is reduced accordingly.  ",
                      });
}

// What a script or a user of this system asks the help for besides the pages.
constexpr std::string_view kCommandLineAndExitStatus =
    "COMMAND LINE\n"
    "     quorvant [--] [InputFile [InitFile.ini]]\n"
    "                             each argument is one name, blanks and slashes\n"
    "                             included; after \"--\" a name may begin with \"-\"\n"
    "     quorvant --help | -h    these pages\n"
    "     quorvant --version | -V the version\n"
    "     quorvant --infer --print DATA\n"
    "                             the layout found from the columns of the whole\n"
    "                             file (its first 20,000 records): the sheet shape\n"
    "                             from odd and even records, RESPONSES1 as the\n"
    "                             longest run of answer columns, RESPONSES2 the\n"
    "                             same in second records, NAME as the run of name\n"
    "                             columns before them, ShortFirst as the best shift\n"
    "                             of the first record; status 1 and the reason when\n"
    "                             the file tells too little\n"
    "     quorvant --infer DATA [NEW.ini]\n"
    "                             the dialogue, the editor starting from that layout\n"
    "                             (or from the estimates, with the reason)\n"
    "     quorvant --infer scores.txt scores.ini\n"
    "     quorvant --check scores.txt scores.ini\n"
    "                             find, adjust and save the layout, then check every\n"
    "                             sheet by it (quorvant --check --help: the modes)\n"
    "\n"
    "EXIT STATUS\n"
    "     0        a normal end, with or without a file written; the help pages\n"
    "     1        an end-of-file character from a device, a sample too short for\n"
    "              the estimates, or no usable terminal\n"
    "     2        a switch or too many names on the command line\n"
    "     5 to 76  an unrecoverable error: its error number\n"
    "     130      the break key (Ctrl+C)\n"
    "     128+n    ended by signal n\n";

using PageDrawing = void (*)(Console&);
// This is the same order as showHelpPages uses, but only helpPagesText reads this table, so a page
// added to one must be added to the other by hand.
constexpr PageDrawing kPages[] = {showUsagePage, showScreenPage, showStrategyPage};

// A page's rows as UTF-8 text, up to its last row with text.
std::string pageText(PageDrawing draw) {
  // Each page is drawn on a fresh display and read back through console.screen(), so no page sees
  // text left by another.
  MemoryDisplay display;
  Console console(display);
  draw(console);
  const Screen& screen = console.screen();
  // Rows count from 1 and empty rows at the bottom are dropped: with text on rows 1 to 20 of a
  // 25-row screen, last becomes 20. A page that drew nothing gives last = 0 and an empty string.
  int last = screen.rows();
  while (last > 0 && screen.rowText(last).empty()) --last;
  std::string text;
  // Every kept row ends in a newline, blank rows between text rows included.
  for (int row = 1; row <= last; ++row) text += screen.rowText(row) + '\n';
  return text;
}

}  // namespace

void showHelpPages(Console& console) {
  // The third page gets no prompt and no wait here, so it stays on the screen for whatever the
  // caller does next.
  showUsagePage(console);
  writePageTurnPrompt(console);
  awaitPageTurn(console);
  showScreenPage(console);
  writePageTurnPrompt(console);
  awaitPageTurn(console);
  showStrategyPage(console);
}

std::string helpPagesText() {
  std::string text;
  for (const PageDrawing draw : kPages) {
    // The newline is added only between pages; since each page's text already ends with one, the
    // result is one blank line. A page that drew nothing adds no separator before the next one.
    if (!text.empty()) text += '\n';
    text += pageText(draw);
  }
  // The summary follows after a blank line. main prints this for --help when the output is not a
  // terminal, with the modes' usage after it.
  return text + '\n' + std::string(kCommandLineAndExitStatus);
}

// QUORVANT_VERSION must expand to a string literal, because it is joined to "quorvant " by literal
// concatenation; without such a macro this line does not compile.
std::string versionLine() { return "quorvant " QUORVANT_VERSION; }

}  // namespace quorvant

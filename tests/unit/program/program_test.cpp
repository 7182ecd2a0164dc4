// Whole sessions of the program, from the command tail to the last screen.
#include "program/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <vector>

#include "core/error.h"
#include "core/program_end.h"
#include "program/command_line.h"
#include "program/help_pages.h"
#include "screen/memory_display.h"
#include "test_support.h"

namespace quorvant {
namespace {

// Every key arrives as a fresh press, one at a time, in this order.
void press(MemoryDisplay& display, std::initializer_list<std::string> keysOrLines) {
  // Each item that ends in a line feed is typed one character at a time and then closed with a
  // carriage return, and the line feed itself is never pressed. Any other item is queued as a
  // single key. For example "y\n" becomes the keys "y" and "\r", while "p" or "\r" stays one key.
  for (const std::string& item : keysOrLines) {
    if (!item.empty() && item.back() == '\n') {
      // Stopping at i + 1 < size leaves out the final '\n'. Key(1, item[i]) makes a one-character
      // key of each byte, so bytes above 127 are pressed one by one too.
      for (std::size_t i = 0; i + 1 < item.size(); ++i) display.pressLater(Key(1, item[i]));
      display.pressLater("\r");
    } else {
      display.pressLater(item);
    }
  }
}

// Rows are numbered from 1, so the scan runs from rows() down to 1 and returns the first row with
// text. A screen whose rows are all blank gives an empty string.
std::string lastNonEmptyRow(const Screen& screen) {
  for (int row = screen.rows(); row >= 1; --row) {
    if (!screen.rowText(row).empty()) return screen.rowText(row);
  }
  return {};
}

TEST(ProgramTest, TypicalSessionWritesTheInitializationFile) {
  const std::string dir = test::makeTempDir("program-session");
  const std::string example = std::string(QUORVANT_EXAMPLES) + "/two-record.txt";
  MemoryDisplay display;
  press(display,
        {"p", "p", "n", example + "\n", "\r", "y\n", "y\n", dir + "/session\n", "\"Grade 7, spring\"\n"});
  EXPECT_EQ(runProgram(display, {}), 0);
  // A key left over would mean the session ended before it read every queued reply.
  EXPECT_EQ(display.keysLeft(), 0u);

  // The typed name "session" gets .ini added, so that is the file read back. Its bytes are
  // compared as written, CR LF line ends included.
  const std::string file = test::readFileBytes(dir + "/session.ini");
  // Each setting is written as "name = value " with a space before the CR LF. The heading follows
  // five spaces and an apostrophe, without the quotes it was typed with.
  EXPECT_NE(file.find("\r\n     ' Grade 7, spring\r\n"
                      "Format1Length1 = 143 \r\nFormat1Length2 = 76 \r\n"
                      "Format1NameStart = 11 \r\nFormat1NameLength = 21 \r\n"
                      "Format1ResponseStart = 32 \r\nFormat1ResponseLength = 114 \r\n"
                      "Format1ShortFirst = 2 \r\nFormat1Response2Start = 2 \r\n"
                      "Format1Response2Length = 75 \r\n"),
            std::string::npos)
      << file;
  // Checking the end as well shows that Format1Response2Length is the last line written, with
  // nothing after its CR LF.
  EXPECT_TRUE(file.ends_with("Format1Response2Length = 75 \r\n"));
  // The name is an item of its own: when it does not fit, it starts a row.
  const Screen& screen = display.shown();
  EXPECT_EQ(lastNonEmptyRow(screen), dir + "/session.ini");
  // Counted from the cursor, the row two above it holds the sentence alone, without the path.
  EXPECT_EQ(screen.rowText(screen.cursorRow() - 2), "Initialization parameters written to");
}

TEST(ProgramTest, EmptySampleFileEndsWithTheReportForError62) {
  const std::string dir = test::makeTempDir("program-empty");
  test::writeFileBytes(dir + "/empty.txt", "");
  MemoryDisplay display;
  press(display, {"p", "p", "n", dir + "/empty.txt\n"});
  EXPECT_EQ(runProgram(display, {}), kInputPastEndOfFile);
  const Screen& screen = display.shown();
  // test::rows gives rows 20 to 24 in order, so rows[0] is row 20. Here the name was ended with
  // Enter, so the report starts on the next row, with a blank row before its message.
  const auto rows = test::rows(screen, 20, 24);
  EXPECT_EQ(rows[0], "Name of Input File:  " + dir + "/empty.txt");
  EXPECT_EQ(rows[1], "Unrecoverable error-- 62");
  EXPECT_EQ(rows[2], "");
  // The address is matched only as two groups of four upper-case hexadecimal digits, so the test
  // does not depend on its value.
  EXPECT_TRUE(std::regex_match(
      rows[3],
      std::regex("Input past end of file in line 0 of module QUORVANT at address [0-9A-F]{4}:[0-9A-F]{4}")))
      << rows[3];
}

TEST(ProgramTest, EndOfKeysWhileANewNameIsTypedEndsWithTheBareReport) {
  MemoryDisplay display;
  press(display, {"p", "p", "n", "\n"});  // an empty name, then the keys run out
  EXPECT_EQ(runProgram(display, {}), kInputPastEndOfFile);
  // The report's line break ends the prompt's row; no "Unrecoverable" line.
  const auto rows = test::rows(display.shown(), 20, 23);
  // The empty name is refused like a file that is not found, and the prompt comes again two rows
  // lower.
  EXPECT_EQ(rows[0], "Name of Input File:");
  EXPECT_EQ(rows[1], "File not found (or bad file name); try again.");
  EXPECT_EQ(rows[2], "Name of Input File:");
  EXPECT_TRUE(rows[3].starts_with("Input past end of file in line 0 of module QUORVANT")) << rows[3];
  // Every row of the range is checked, so the heading cannot have moved onto any of them.
  for (const auto& row : rows) EXPECT_EQ(row.find("Unrecoverable"), std::string::npos);
}

// Help page 1 promises that 2 score sheets can be used: two records of one
// record each reach the editor, record 2 standing in for record 3; a single
// record ends with a sentence that says so.
TEST(ProgramTest, ShortSamples) {
  const std::string dir = test::makeTempDir("program-short");
  const std::string sheet1 = "01DORAN KESSLEY B      x3441431232344143123234414312323441431232";
  const std::string sheet2 = "02MARLO VINT A         x1234512345123451234512345123451234512345";
  // Both files use CR LF line ends. The two-record session declines the offer at the end, and the
  // one-record session reads no key after the name.
  test::writeFileBytes(dir + "/two.txt", sheet1 + "\r\n" + sheet2 + "\r\n");
  test::writeFileBytes(dir + "/one.txt", sheet1 + "\r\n");
  {
    // Each session gets its own display, so the second one starts from a fresh screen and key
    // queue.
    MemoryDisplay display;
    press(display, {"p", "p", "n", dir + "/two.txt\n", "\r", "y\n", "n\n"});
    EXPECT_EQ(runProgram(display, {}), 0);
    EXPECT_EQ(display.keysLeft(), 0u);
    // The offer on the editor's screen: the last pass's values and sheets.
    const std::string shown = test::screenText(display.shown());
    // Each expected row is sought anywhere in the screen's text, so only its content is checked,
    // not its place. The names stand between ┤ and ├ with their padding spaces kept.
    for (const std::string row : {"Start:  3  21         24     25                      0      0",
                                  "       Name┤DORAN KESSLEY B      ├", "       Name┤MARLO VINT A         ├",
                                  "Make a FILENAME.ini file [No]? n"}) {
      EXPECT_NE(shown.find(row), std::string::npos) << row << "\n" << shown;
    }
  }
  MemoryDisplay display;
  press(display, {"p", "p", "n", dir + "/one.txt\n"});
  // An exit status of its own is returned instead of an error number, and every queued key is
  // still used.
  EXPECT_EQ(runProgram(display, {}), kExitSampleTooShort);
  EXPECT_EQ(display.keysLeft(), 0u);
  const std::string sentence =
      "The sample file " + dir + "/one.txt holds only one record; at least two are needed.";
  const std::string shown = test::screenText(display.shown());
  // Only the first 80 characters are sought, so the check does not depend on where the sentence
  // breaks across rows.
  EXPECT_NE(shown.find(sentence.substr(0, 80)), std::string::npos) << shown;
  EXPECT_EQ(shown.find("Unrecoverable"), std::string::npos) << shown;
}

TEST(ProgramTest, HelpRequestEndsWithTheStrategyPageOnScreen) {
  MemoryDisplay display;
  press(display, {"p", "p"});
  // After the two presses the screen left behind has the strategy title on row 1, 35 spaces before
  // it, and the cursor on row 24.
  EXPECT_EQ(runProgram(display, parseCommandLine({"Help"})), 0);
  EXPECT_EQ(display.shown().rowText(1), std::string(35, ' ') + "STRATEGY");
  EXPECT_EQ(display.shown().cursorRow(), 24);
}

// Keeps every screen the program showed while it waited for a key.
class RecordingDisplay : public MemoryDisplay {
 public:
  // The base display is given the screen first, so shown() stays current. A copy is then kept, one
  // entry for each call, in the order the screens were presented.
  void present(const Screen& screen) override {
    MemoryDisplay::present(screen);
    screens.push_back(screen);
  }
  std::vector<Screen> screens;
};

// Text placed at 1-based columns of an otherwise blank row.
std::string placed(std::initializer_list<std::pair<int, std::string>> pieces) {
  std::string row;
  for (const auto& [column, text] : pieces) {
    // resize pads with spaces up to the column before the piece. For {{1, "Start:  1"}, {11, "
    // 20"}}, the first piece fills columns 1 to 9, one space is added, and " 20" lands on columns
    // 11 to 13. Columns must rise past the previous text, since resize would otherwise cut it.
    row.resize(static_cast<std::size_t>(column - 1), ' ');
    row += text;
  }
  return row;
}

TEST(ProgramTest, TwoRecordFileWithoutAShortFirstRecordShowsFiveSheetsOn43Rows) {
  // Ten records: sheets of a 145-character first record (name in 1-20,
  // responses in 21-145) and a 76-character second one (an asterisk, then
  // responses). Nothing is typed but the answers to the questions.
  const std::string dir = test::makeTempDir("program-two-record");
  std::string file;
  std::vector<std::string> names, firsts, seconds;
  for (int sheet = 0; sheet < 5; ++sheet) {
    // The names "STUDENT A" to "STUDENT E" are padded to the 20 characters of the name field.
    std::string name = "STUDENT " + std::string(1, static_cast<char>('A' + sheet));
    name.resize(20, ' ');
    std::string responses, more;
    // The digits 1 to 5 follow (i*7+sheet)%5, so each sheet's responses differ. Sheet 0 starts 1,
    // 3, 5, 2, 4.
    for (int i = 0; i < 125; ++i) responses += static_cast<char>('1' + (i * 7 + sheet) % 5);
    for (int i = 0; i < 75; ++i) more += static_cast<char>('1' + (i * 3 + sheet) % 5);
    names.push_back(name);
    firsts.push_back(responses);
    seconds.push_back(more);
    // Each record ends in CR LF, and each sheet's second record begins with the asterisk.
    file += name + responses + "\r\n*" + more + "\r\n";
  }
  test::writeFileBytes(dir + "/sheets.txt", file);

  // A short name: one of 35 characters or more would push the legend down.
  const auto home = std::filesystem::current_path();
  // The directory is changed so that the bare name sheets.txt is found, and it is changed back
  // after the run.
  std::filesystem::current_path(dir);
  RecordingDisplay display;
  press(display, {"p", "p", "y", "sheets.txt\n", "\r", "y\n", "n\n"});
  EXPECT_EQ(runProgram(display, {}), 0);
  std::filesystem::current_path(home);

  // The editor's screen is the first kept screen with 43 rows whose row 42 begins with the Quit
  // question.
  const auto editor = std::find_if(display.screens.begin(), display.screens.end(), [](const Screen& screen) {
    return screen.rows() == 43 && screen.rowText(42).starts_with("Quit [No]?");
  });
  // ASSERT ends the test when no such screen was kept, before editor is dereferenced.
  ASSERT_NE(editor, display.screens.end());
  // The legend on row 4 puts the six values at columns 1, 11, 22, 29, 53 and 60, each after its
  // own leading space.
  EXPECT_EQ(editor->rowText(4),
            placed({{1, "Start:  1"}, {11, " 20"}, {22, " 21"}, {29, " 125"}, {53, " 2"}, {60, " 75"}}));
  // Each sheet takes seven rows: the name, the 125 first responses split 67 and 58, the asterisk
  // as Junk4, the 75 second responses split 67 and 8, and a blank row. Five sheets fill the 35
  // rows from 6 to 40.
  std::vector<std::string> expected;
  for (int sheet = 0; sheet < 5; ++sheet) {
    expected.push_back("       Name┤" + names[sheet] + "├");
    expected.push_back("  Response1┤" + firsts[sheet].substr(0, 67) + "├");
    expected.push_back("  Response1┤" + firsts[sheet].substr(67) + "├");
    expected.push_back("      Junk4┤*├");
    expected.push_back("  Response2┤" + seconds[sheet].substr(0, 67) + "├");
    expected.push_back("  Response2┤" + seconds[sheet].substr(67) + "├");
    expected.push_back("");
  }
  EXPECT_EQ(test::rows(*editor, 6, 40), expected);
  // The row between the last sheet and the Quit question on row 42 stays blank.
  EXPECT_EQ(editor->rowText(41), "");
  EXPECT_EQ(display.shown().rows(), 25);  // the offer went back to 25 rows
}

TEST(ProgramTest, NamesFromTheCommandLineAreTakenWhole) {
  const std::string dir = test::makeTempDir("program-names");
  // The sample name contains a space, as does the output name. The test checks that each is used
  // whole, not split at the space.
  const std::string data = dir + "/score data.txt";
  test::writeFileBytes(data, test::readFileBytes(std::string(QUORVANT_EXAMPLES) + "/one-record.txt"));
  MemoryDisplay display;
  press(display, {"p", "p", "n", "y", "y\n", "y\n", "Midterm\n"});
  EXPECT_EQ(runProgram(display, parseCommandLine({data, dir + "/out put.ini"})), 0);
  EXPECT_NE(test::readFileBytes(dir + "/out put.ini").find("     ' Midterm\r\n"), std::string::npos);
}

TEST(ProgramTest, TypedNamesInOtherScriptsReachTheFileSystemInTheLocalesEncoding) {
  // The UTF-8 locale is held for the whole test, and the sample is created under the UTF-8 bytes
  // C3 A9 for é.
  const test::InLocale utf8("C.UTF-8");
  const std::string dir = test::makeTempDir("program-typed-names");
  test::writeFileBytes(dir + "/caf\xc3\xa9.txt",
                       test::readFileBytes(std::string(QUORVANT_EXAMPLES) + "/one-record.txt"));
  MemoryDisplay display;
  // The keys are code page 437: 0x82 is é.
  press(display, {"p", "p", "n", dir + "/caf\x82.txt\n", "\r", "y\n", "y\n", dir + "/r\x82sum\x82\n", "x\n"});
  EXPECT_EQ(runProgram(display, {}), 0);
  // The name typed with 0x82 is created as résumé.ini in UTF-8 with .ini added, and the screen
  // shows the same name.
  EXPECT_FALSE(test::readFileBytes(dir + "/r\xc3\xa9sum\xc3\xa9.ini").empty());
  EXPECT_EQ(lastNonEmptyRow(display.shown()), dir + "/résumé.ini");
}

// Ends every wait that finds no key left by throwing `End`.
template <class End>
class EndingDisplay : public MemoryDisplay {
 public:
  explicit EndingDisplay(End end) : end_(end) {}
  // Either wait throws a copy of end_ once the queue is empty, so the run ends wherever the
  // program next asks for a key. While keys remain, both waits behave as the base display's do.
  void waitForKeys(KeyQueue& keys) override {
    if (keysLeft() == 0) throw end_;
    MemoryDisplay::waitForKeys(keys);
  }
  void awaitPress(KeyQueue& keys) override {
    if (keysLeft() == 0) throw end_;
    MemoryDisplay::awaitPress(keys);
  }

 private:
  End end_;
};

TEST(ProgramTest, EachWayOfEndingHasItsExitStatus) {
  struct Case {
    std::vector<std::string> arguments;
    std::initializer_list<std::string> keys;
    int status;
    // An empty firstRow matches any row 1, since every string starts with the empty string.
    std::string firstRow;
  };
  const std::string sample = std::string(QUORVANT_EXAMPLES) + "/one-record.txt";
  // Two kinds of command-line mistake end with status 2. --version shows its line with status 0,
  // and -h and ? show the help pages like Help. A sample path that cannot be opened ends with
  // error 62 once the keys run out.
  const Case cases[] = {
      {{"-q"}, {}, 2, "Unrecognized switch on command line."},
      {{"a", "b", "c"}, {}, 2, "WARNING:  Too Many Parameters on command line."},
      {{"--version"}, {}, 0, versionLine()},
      {{"-h"}, {"p", "p"}, 0, std::string(35, ' ') + "STRATEGY"},
      {{"?"}, {"p", "p"}, 0, std::string(35, ' ') + "STRATEGY"},
      {{sample}, {"p", "p", "n", "y", "y\n", "n\n"}, 0, ""},
      {{"/no/such/folder/x.txt"}, {"p", "p", "n"}, kInputPastEndOfFile, ""},
  };
  for (const auto& c : cases) {
    MemoryDisplay display;
    press(display, c.keys);
    // Every case has at least one argument, so front() can name the failing case.
    EXPECT_EQ(runProgram(display, parseCommandLine(c.arguments)), c.status) << c.arguments.front();
    EXPECT_TRUE(display.shown().rowText(1).starts_with(c.firstRow)) << display.shown().rowText(1);
  }

  // End is deduced as BreakRequest. After the single "p", the next wait throws it, and the program
  // returns kExitBreak with "*Break*" ending the row above the cursor.
  EndingDisplay breaking{BreakRequest{}};
  press(breaking, {"p"});
  EXPECT_EQ(runProgram(breaking, {}), kExitBreak);
  EXPECT_TRUE(breaking.shown().rowText(breaking.shown().cursorRow() - 1).ends_with("*Break*"));
}

}  // namespace
}  // namespace quorvant

// Splitting the command tail, the help words, and the names or messages that
// each tail leads to.
#include "program/command_line.h"

#include <gtest/gtest.h>

#include <string_view>

#include "core/error.h"
#include "core/program_end.h"
#include "page_recorder.h"
#include "test_support.h"

namespace quorvant {
namespace {

using namespace std::string_view_literals;
using Parameters = std::vector<std::string>;

constexpr int kMaxParameters = 10;

TEST(SplitCommandTailTest, SeparatorsSlashesAndTheLimit) {
  struct Case {
    std::string_view tail;
    int maxParameters;
    Parameters expected;
  };
  const Case cases[] = {
      {"", 10, {}},
      {" \t ", 10, {}},
      {" a \t b\t", 10, {"a", "b"}},
      {"a/b", 10, {"a", "/b"}},
      {"//x", 10, {"/", "/x"}},
      {"x/ /y", 10, {"x", "/", "/y"}},
      {"a,b \"c d\"", 10, {"a,b", "\"c", "d\""}},
      {"a b c", 2, {"a", "b"}},
      {"a/b/c", 2, {"a", "/b"}},
      {"a b", 0, {}},
      {"1 2 3 4 5 6 7 8 9 10 11 12", 10, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(splitCommandTail(c.tail, c.maxParameters), c.expected)
        << "tail [" << c.tail << "] max " << c.maxParameters;
  }
}

class CommandLineTest : public ::testing::Test {
 protected:
  test::PageRecorder display;
  Console console{display};
};

TEST_F(CommandLineTest, NamesAreTakenInOrderAsTyped) {
  struct Case {
    std::string_view tail;
    std::string input;
    std::string ini;
  };
  const Case cases[] = {
      {"", "", ""},
      {"    ", "", ""},
      {"data.txt out.ini", "data.txt", "out.ini"},  // lower case kept
      {"Data.Txt", "Data.Txt", ""},
      {"-?", "-?", ""},
      {"?X", "?X", ""},
      {"help.txt", "help.txt", ""},
      {"DATA.TXT ?", "DATA.TXT", "?"},  // only the first parameter can ask for help
      {"data.txt --help", "data.txt", "--help"},
      {"a,b", "a,b", ""},
      {"\"my file.txt\"", "\"my", "file.txt\""},  // split at the blank, quotes stay
      {"\tdata.txt", "data.txt", ""},
      {"  data.txt\r b c", "data.txt", ""},  // the tail ends at a carriage return
      {"data.txt\0 b c"sv, "data.txt", ""},  // or at a NUL
  };
  for (const auto& c : cases) {
    const CommandLineNames names = parseCommandLine(console, c.tail, kMaxParameters);
    EXPECT_EQ(names.inputFileName, c.input) << "tail [" << c.tail << "]";
    EXPECT_EQ(names.iniFileName, c.ini) << "tail [" << c.tail << "]";
  }
  // Nothing was written.
  EXPECT_EQ(console.screen().cursorRow(), 1);
  EXPECT_EQ(console.screen().cursorColumn(), 1);
}

TEST_F(CommandLineTest, SwitchOrThirdNameEndsTheProgramWithAMessage) {
  const std::string kSwitch = "Unrecognized switch on command line.";
  const std::string kTooMany = "WARNING:  Too Many Parameters on command line.";
  struct Case {
    std::string_view tail;
    std::string message;
  };
  const Case cases[] = {
      {"/HELP", kSwitch}, {"/h", kSwitch},     {"/x a", kSwitch},      {"a b /x", kSwitch},
      {"a/b", kSwitch},   {"a b c", kTooMany}, {"a b c /x", kTooMany}, {"a b c d e f g h i j k", kTooMany},
  };
  for (const auto& c : cases) {
    console.clearScreen();
    EXPECT_THROW(parseCommandLine(console, c.tail, kMaxParameters), ProgramEnd) << "tail [" << c.tail << "]";
    EXPECT_EQ(test::rows(console.screen(), 1, 2), (std::vector<std::string>{c.message, ""}))
        << "tail [" << c.tail << "]";
    EXPECT_EQ(console.screen().cursorRow(), 2);
  }
  EXPECT_EQ(display.presses(), 0);  // no help pages
}

TEST_F(CommandLineTest, HelpWordShowsThePagesOnAClearedScreenAndEndsTheProgram) {
  for (const std::string_view tail : {"?", "help", "Help", "HELP", "hElP", "/?", "HELP ME", "  ?", "\t/?",
                                      "--help", "--HELP", "? /x a b c"}) {
    display.pages.clear();
    display.pressLater("a");
    display.pressLater("b");
    console.clearScreen();
    console.writeLine("left over");
    EXPECT_THROW(parseCommandLine(console, tail, kMaxParameters), ProgramEnd) << "tail [" << tail << "]";
    ASSERT_EQ(display.pages.size(), 2u) << "tail [" << tail << "]";
    EXPECT_EQ(display.pages[0].rowText(1), "                          SCORBEX'S FORMAT FINDER");
    const Screen& screen = console.screen();
    EXPECT_EQ(screen.rowText(1), "                                   STRATEGY");
    EXPECT_EQ(screen.rowText(23), "RESPONSES2 is reduced accordingly.");
    EXPECT_EQ(screen.cursorRow(), 24);
    EXPECT_EQ(screen.cursorColumn(), 1);
  }
}

}  // namespace
}  // namespace quorvant

// The two handlers' outcomes (retry, continue, fatal) and the fatal report.
#include "error_handling/error_trap.h"

#include <gtest/gtest.h>

#include <regex>

#include "core/integer_text.h"
#include "core/program_end.h"
#include "error_handling/fatal_report.h"
#include "screen/memory_display.h"
#include "test_support.h"

namespace quorvant {
namespace {

class ErrorTrapTest : public ::testing::Test {
 protected:
  MemoryDisplay display;
  Console console{display};
  // The trap writes its messages and prompts through the fixture's console.
  ErrorTrap trap{console};

  // An open that fails with the given numbers in turn, then succeeds; it
  // records the name it was asked to open each time.
  auto failingOpen(std::vector<int> failures, std::vector<std::string>& triedNames) {
    // The failure list is copied into the lambda and the name list is captured by reference, so
    // the caller's vector must outlive it. The counter is mutable, so each call raises the next
    // number until the list runs out, and later calls return normally.
    return [&triedNames, failures, attempt = std::size_t{0}](const std::string& name) mutable {
      triedNames.push_back(name);
      if (attempt < failures.size()) raiseError(failures[attempt++]);
    };
  }

  std::vector<std::string> screenRows(int last) { return test::rows(console.screen(), 1, last); }
};

TEST_F(ErrorTrapTest, InputFileHandlerAsksForANewNameAndRetries) {
  display.typeLines({"", "missing/dir.txt", "good.txt"});
  std::vector<std::string> tried;
  const Guarded opened =
      trap.guard("first", failingOpen({kFileNotFound, kBadFileNameOrNumber, kPathNotFound}, tried));
  // The first open uses the name given to guard; each later one uses the line typed at the prompt,
  // the empty one included.
  EXPECT_EQ(tried, (std::vector<std::string>{"first", "", "missing/dir.txt", "good.txt"}));
  EXPECT_EQ(opened.name, "good.txt");
  EXPECT_TRUE(opened.completed);
  // File-not-found and bad-file-name-or-number share one message, while path-not-found has its
  // own. An empty entry leaves the prompt row trimmed to its label.
  EXPECT_EQ(screenRows(6), (std::vector<std::string>{
                               "File not found (or bad file name); try again.",
                               "Name of Input File:",
                               "File not found (or bad file name); try again.",
                               "Name of Input File:  missing/dir.txt",
                               "Path not found; try again.",
                               "Name of Input File:  good.txt",
                           }));
}

TEST_F(ErrorTrapTest, IniFileHandlerContinuesOnAMissingFileAndAddsIniToNewNames) {
  trap.select(Handler::kIniFile);
  std::vector<std::string> tried;
  // A missing initialization file is not retried: guard returns with completed false and the
  // original name, and writes nothing.
  const Guarded missing = trap.guard("out", failingOpen({kFileNotFound}, tried));
  EXPECT_FALSE(missing.completed);
  EXPECT_EQ(missing.name, "out");
  EXPECT_EQ(tried.size(), 1u);  // continued, not retried
  EXPECT_EQ(test::screenText(console.screen()), "\n");

  display.typeLines({"A.INI"});
  // ".ini" is added to the typed name even when it already ends in ".INI", giving "A.INI.ini".
  const Guarded renamed = trap.guard("out", failingOpen({kBadFileName}, tried));
  EXPECT_TRUE(renamed.completed);
  EXPECT_EQ(renamed.name, "A.INI.ini");
  EXPECT_EQ(tried.back(), "A.INI.ini");
  EXPECT_EQ(screenRows(2), (std::vector<std::string>{"File not found (or bad file name); try again.",
                                                     "Name of .ini File:  A.INI"}));
}

TEST_F(ErrorTrapTest, OtherErrorsTakeTheFatalPath) {
  for (const Handler handler : {Handler::kInputFile, Handler::kIniFile}) {
    for (const int number : {kIllegalFunctionCall, kOverflow, kInputPastEndOfFile, kTooManyFiles}) {
      console.clearScreen();
      trap.select(handler);
      std::vector<std::string> tried;
      try {
        trap.guard("first", failingOpen({number}, tried));
        FAIL() << "no fatal end for " << number;
      } catch (const FatalEnd& end) {
        EXPECT_EQ(end.error.number, number);
      }
      // The expected row is the fatal line followed by the number's text, and it sits on row 1 in
      // colour 7 for both handlers.
      std::string expected = "Unrecoverable error--" + integerText(number);
      expected.pop_back();  // rows are compared without trailing blanks
      EXPECT_EQ(console.screen().rowText(1), expected);
      EXPECT_EQ(console.screen().cell(1, 1).colour, 7);
    }
  }
}

// What a new name can mend, by handler: the failure's own message, "; try
// again.", the handler's prompt and the open once more. A full disk is
// mended only for the initialization file; the input file is never written.
TEST_F(ErrorTrapTest, FilesThatCannotBeOpenedOrWrittenAreAskedAgain) {
  struct Case {
    Handler handler;
    int number;
    std::string message;  // empty: the fatal path
  };
  const Case cases[] = {
      {Handler::kInputFile, kPermissionDenied, "Permission denied; try again."},
      {Handler::kInputFile, kPathFileAccessError, "Path/File access error; try again."},
      {Handler::kInputFile, kDeviceUnavailable, "Device unavailable; try again."},
      {Handler::kInputFile, kDeviceIoError, "Device I/O error; try again."},
      {Handler::kInputFile, kDiskFull, ""},
      {Handler::kIniFile, kPermissionDenied, "Permission denied; try again."},
      {Handler::kIniFile, kPathFileAccessError, "Path/File access error; try again."},
      {Handler::kIniFile, kDeviceUnavailable, "Device unavailable; try again."},
      {Handler::kIniFile, kDiskFull, "Disk full; try again."},
  };
  for (const Case& c : cases) {
    console.clearScreen();
    trap.select(c.handler);
    std::vector<std::string> tried;
    if (c.message.empty()) {
      // A full disk on the input file takes the fatal path, which ends in FatalEnd instead of a
      // prompt.
      EXPECT_THROW(trap.guard("first", failingOpen({c.number}, tried)), FatalEnd) << c.number;
      continue;
    }
    display.typeLines({"other"});
    trap.guard("first", failingOpen({c.number}, tried));
    const std::string prompt =
        c.handler == Handler::kInputFile ? "Name of Input File:  " : "Name of .ini File:  ";
    EXPECT_EQ(screenRows(2), (std::vector<std::string>{c.message, prompt + "other"})) << c.number;
    // Under the initialization handler the retried name gets ".ini" appended; under the input
    // handler it is used as typed.
    EXPECT_EQ(tried,
              (std::vector<std::string>{"first", c.handler == Handler::kInputFile ? "other" : "other.ini"}));
  }
}

// An empty name at the initialization file's prompt would be the hidden file
// ".ini": the prompt comes again.
TEST_F(ErrorTrapTest, AnEmptyNameForTheInitializationFileIsAskedAgain) {
  trap.select(Handler::kIniFile);
  // Both the empty name and the all-blank name bring the prompt back, and only "named" reaches the
  // open.
  display.typeLines({"", "  ", "named"});
  std::vector<std::string> tried;
  trap.guard("out", failingOpen({kPathNotFound}, tried));
  EXPECT_EQ(tried.back(), "named.ini");
  EXPECT_EQ(screenRows(4), (std::vector<std::string>{"Path not found; try again.", "Name of .ini File:",
                                                     "Name of .ini File:", "Name of .ini File:  named"}));
}

TEST_F(ErrorTrapTest, AnErrorWhileAHandlerRunsEndsWithoutTheUnrecoverableLine) {
  // No keys: typing the new name runs into the end of the input.
  std::vector<std::string> tried;
  try {
    // Reading a new name with no lines queued raises input-past-end from inside the handler; it
    // leaves guard as a plain Error, not a FatalEnd.
    trap.guard("first", failingOpen({kFileNotFound}, tried));
  } catch (const Error& inner) {
    EXPECT_EQ(inner.number, kInputPastEndOfFile);
    try {
      // Failing with that inner error ends fatally without adding the "Unrecoverable error" line,
      // so the screen keeps only the handler's two rows.
      trap.fail(inner);
    } catch (const FatalEnd& end) {
      EXPECT_EQ(end.error.number, kInputPastEndOfFile);
    }
  }
  EXPECT_EQ(screenRows(2), (std::vector<std::string>{"File not found (or bad file name); try again.",
                                                     "Name of Input File:"}));
}

TEST_F(ErrorTrapTest, AfterARetryTheNextErrorIsHandledAfresh) {
  display.typeLines({"again"});
  std::vector<std::string> tried;
  // The retry leaves its message and prompt on rows 1 and 2, so the later fatal line lands on row
  // 3.
  trap.guard("first", failingOpen({kFileNotFound}, tried));
  try {
    raiseError(kOverflow);
  } catch (const Error& e) {
    EXPECT_THROW(trap.fail(e), FatalEnd);
  }
  EXPECT_EQ(console.screen().rowText(3), "Unrecoverable error-- 6");
}

TEST(FatalReportTest, ReportLineAndKeyWaitOnlyOnTheConsole) {
  const std::regex reportLine(
      "Input past end of file in line 0 of module QUORVANT at address [0-9A-F]{4}:[0-9A-F]{4}");
  for (const bool onConsole : {false, true}) {
    MemoryDisplay display;
    display.setConsole(onConsole);
    display.typeAhead({"typed ahead"});
    // One key is typed ahead and one arrives later, so the count left shows whether the report
    // dropped the first and waited for the second.
    display.pressLater("k");
    Console console(display);
    console.writeText("Unrecoverable error--");
    // The number is written as " 62", which gives row 1 as "Unrecoverable error-- 62".
    console.writeIntegerLine(62);
    Error error{};
    try {
      raiseError(kInputPastEndOfFile);
    } catch (const Error& e) {
      error = e;
    }
    fatalErrorReport(console, error);
    EXPECT_EQ(console.screen().rowText(1), "Unrecoverable error-- 62");
    EXPECT_EQ(console.screen().rowText(2), "");
    // The address is checked only for its shape, four hex digits, a colon and four more, since its
    // value depends on where the error was raised.
    EXPECT_TRUE(std::regex_match(console.screen().rowText(3), reportLine)) << console.screen().rowText(3);
    EXPECT_EQ(console.screen().rowText(5), onConsole ? "Hit any key to return to system" : "");
    // Off the console, neither key is touched and both remain.
    EXPECT_EQ(display.keysLeft(), onConsole ? 0u : 2u);  // the typed-ahead key is dropped, one key waited for
  }
}

TEST(ErrorPlaceTest, SamePlaceSameTextAndOtherPlacesDiffer) {
  const auto placeAt = [](int line) {
    try {
      if (line == 1) raiseError(kOverflow);
      raiseError(kOverflow);
    } catch (const Error& e) {
      return e.place.text();
    }
    // Both branches throw, so this empty return is only there to give the lambda a single return
    // type.
    return std::string();
  };
  EXPECT_EQ(placeAt(1), placeAt(1));
  EXPECT_NE(placeAt(1), placeAt(2));
  EXPECT_EQ(errorMessage(62), "Input past end of file");
  // A number with no message of its own yields "Unprintable error".
  EXPECT_EQ(errorMessage(200), "Unprintable error");
}

}  // namespace
}  // namespace quorvant

// What the initialization-file tests share: a console on the memory display,
// the trap with the initialization-file handler, a typical layout and a fresh
// working folder for every test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "editor/field_layout.h"
#include "error_handling/error_trap.h"
#include "sample/sample_set.h"
#include "screen/memory_display.h"
#include "test_support.h"

namespace quorvant::test {

// Only the first two lengths are set. They appear in the file as Format1Length1 = 148 and
// Format1Length2 = 150.
inline SampleSet typicalSample() {
  SampleSet sample;
  sample.lengths[0] = 148;
  sample.lengths[1] = 150;
  return sample;
}

// In brace order these become NameStart 5, NameLength 21, ResponseStart 30, ResponseLength 125,
// Response2Start 2, Response2Length 75 and ShortFirst 2. The file writes ShortFirst before the two
// Response2 keys.
inline FieldLayout typicalLayout() { return FieldLayout{5, 21, 30, 125, 2, 75, 2}; }

// The file of a typical run, as the scoring program expects it byte for byte.
inline std::string typicalFile(const std::string& description) {
  return "F1Default = 1  ' 0 = no item analysis,    1 = analysis,     2 = analysis only\r\n"
         "F2Default = 1  ' 0 = no personal reports, 1 = make reports, 2 = reports only\r\n"
         "F3Default = 1  ' 0 = no responses,        1 = responses,    2 = responses only\r\n"
         "F4Default = 0  ' 0 = no text,             1 = text ,        2 = text only\r\n"
         "F5DefaultPrintWide = false        ' if true then wide output is default\r\n"
         "LinesPerNormalPage = 66           ' valid numbers are 25 to 200\r\n"
         "NoGraphicsWhenNormalWidth = false ' true if can't print extended characters.\r\n"
         "LinesPerWidePage = 80             ' valid numbers are 25 to 200\r\n"
         "ColumnsPerWidePage = 132          ' valid numbers are 80 to 300\r\n"
         "CommandLinesIfWideOutput = true   ' If false, prints wide on default printer\r\n"
         "CommandLine1 = cd\\kermit\r\n"
         "CommandLine2 = kermit\r\n"
         "Info1 = INFO:  The answer key can contain blanks, which are not scored, and asterisks,\r\n"
         "Info2 = which cause all responses to be scored as correct.  (An item is marked with an \r\n"
         "Info3 = asterisk by marking more than one response.)  If the answer key contains a\r\n"
         "Info4 = mistake, it is not necessary to rescan the students' response sheets.  Just\r\n"
         "Info5 = correct the key and rescan it.\r\n"
         "     ' " +
         description +
         "\r\n"
         "Format1Length1 = 148 \r\n"
         "Format1Length2 = 150 \r\n"
         "Format1NameStart = 5 \r\n"
         "Format1NameLength = 21 \r\n"
         "Format1ResponseStart = 30 \r\n"
         "Format1ResponseLength = 125 \r\n"
         "Format1ShortFirst = 2 \r\n"
         "Format1Response2Start = 2 \r\n"
         "Format1Response2Length = 75 \r\n";
}

// The first 17 lines: what the file holds while the description is typed.
inline std::string typicalPreamble() {
  const std::string file = typicalFile("");
  return file.substr(0, file.find("\r\n     ' ") + 2);
}

using test::WatchedDisplay;

// Each test runs with its own temporary folder as the current folder, so relative names such as
// "made.ini" land there. TearDown restores the previous folder so later tests do not inherit it.
class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Parameterised test names contain '/', which is replaced so the name fits into one folder
    // name.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    dir = makeTempDir("inifile-" + name);
    previousFolder = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    // The kIniFile handler is selected here. One target test selects another handler on purpose to
    // check that the offer itself leaves kIniFile active.
    trap.select(Handler::kIniFile);
    // The target tests compare the colour cells of the prompt row after the offer, so the colour
    // set here is the one they start from.
    console.setColour(11);
  }
  void TearDown() override { std::filesystem::current_path(previousFolder); }

  // The names in the working folder, sorted.
  std::vector<std::string> folderEntries() const {
    std::vector<std::string> names;
    // directory_iterator gives no set order, so the names are sorted before tests compare them
    // with expected lists.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // Returns the text of screen row r through the console's screen.
  std::string row(int r) const { return console.screen().rowText(r); }

  // Members are built in declaration order: display before console and console before trap,
  // because each one takes the one before it.
  WatchedDisplay display;
  Console console{display};
  std::string inputFileName;
  // offerIniFile gets this name by reference. An empty name makes it ask for one, and after the
  // offer it holds the name that was used.
  std::string iniFileName;
  ErrorTrap trap{console};
  SampleSet sample = typicalSample();
  FieldLayout layout = typicalLayout();
  std::string dir;
  std::filesystem::path previousFolder;
};

}  // namespace quorvant::test

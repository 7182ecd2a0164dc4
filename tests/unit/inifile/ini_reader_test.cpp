// Reading the layout back: what the program writes, what a person edits, and
// the files it refuses with their line and reason.
#include "inifile/ini_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.h"
#include "ini_fixture.h"
#include "inifile/ini_lines.h"

namespace quorvant {
namespace {

using namespace std::string_literals;

// The README session's nine lines, in the file's order, LF ends.
const std::string kSessionLines =
    "Format1Length1 = 143 \n"
    "Format1Length2 = 76 \n"
    "Format1NameStart = 11 \n"
    "Format1NameLength = 21 \n"
    "Format1ResponseStart = 32 \n"
    "Format1ResponseLength = 114 \n"
    "Format1ShortFirst = 2 \n"
    "Format1Response2Start = 2 \n"
    "Format1Response2Length = 75 \n";

// Lengths 1 and 2, then the seven layout values in the file's order.
std::vector<int> valuesOf(const SavedLayout& saved) {
  // Calls value() on both saved lengths and the seven layout fields, so the comparisons see plain
  // ints in the file's key order.
  const FieldLayout& l = saved.layout;
  return {saved.length1.value(), saved.length2.value(),    l.nameStart.value(),
          l.nameLength.value(),  l.responseStart.value(),  l.responseLength.value(),
          l.shortFirst.value(),  l.response2Start.value(), l.response2Length.value()};
}

// The values of kSessionLines, line by line.
const std::vector<int> kSessionValues = {143, 76, 11, 21, 32, 114, 2, 2, 75};

// Parses the exact bytes that iniFileContent produces, CR LF ends and comment lines included, and
// expects back the layout and the two lengths that went in.
TEST(IniReader, TakesWhatTheProgramWritesByteForByte) {
  const SavedLayout saved = parseSavedLayout(
      iniFileContent("Biology 101 midterm, Form = B", test::typicalSample(), test::typicalLayout()));
  EXPECT_EQ(saved.layout, test::typicalLayout());
  EXPECT_EQ(saved.length1, 148);
  EXPECT_EQ(saved.length2, 150);
}

// One input the parser must take: its label, the text, and the nine values valuesOf should return.
struct Accepted {
  const char* what;
  std::string text;
  std::vector<int> values;
};

TEST(IniReader, TakesWhatAPersonEdits) {
  std::string reversed;
  // Walks backwards from the final LF. Each step finds the LF before the current one and appends
  // that line together with its own LF. Trace with "a\nb\n": it appends "b\n", then "a\n", and
  // rfind returning npos ends the loop.
  for (std::size_t end = kSessionLines.size() - 1; end != std::string::npos;) {
    const auto start = kSessionLines.rfind('\n', end - 1);
    const auto from = start == std::string::npos ? 0 : start + 1;
    reversed += kSessionLines.substr(from, end - from + 1);
    end = start;
  }
  std::string crlf;
  std::string cr;
  // Builds the same nine lines with CR LF ends and with bare CR ends, for the line-end cases.
  for (const char c : kSessionLines) {
    crlf += c == '\n' ? "\r\n"s : std::string(1, c);
    cr += c == '\n' ? '\r' : c;
  }
  // In the mixed case, the lowercase key, the key with a suffix and the apostrophe comment line
  // are not taken as keys, since the expected values ignore their 3, 9 and 5 and no "given twice"
  // error is raised. "Info1 = = x" is skipped as an unknown key. In the last case, byte 26 ends
  // the text, so the later NameStart is neither read nor counted as a second one.
  const std::vector<Accepted> cases = {
      {"LF line ends", kSessionLines, kSessionValues},
      {"CR LF line ends", crlf, kSessionValues},
      {"CR line ends", cr, kSessionValues},
      {"a byte-order mark before the first key", "\xEF\xBB\xBF" + crlf, kSessionValues},
      {"any order", reversed, kSessionValues},
      {"no last line end", kSessionLines.substr(0, kSessionLines.size() - 1), kSessionValues},
      {"blanks and tabs around the = and the value, signs, comments, other lines",
       "[layout]\n  Format1Length1=143\n\tFormat1Length2 =\t+76\t' second record\n"
       "Format1NameStart= 11 ' moved\nformat1namestart = 3\nFormat1NameLengthX = 9\n"
       "     ' Format1NameLength = 5\nFormat1NameLength = 21\nFormat1ResponseStart = 32'\n"
       "Format1ResponseLength = 114\nFormat1ShortFirst = -2\nFormat1Response2Start = -32768\n"
       "Format1Response2Length = 32767\nInfo1 = = x\n",
       {143, 76, 11, 21, 32, 114, -2, -32768, 32767}},
      {"a 26 ends the text",
       kSessionLines + "\x1a"
                       "Format1NameStart = 4\n",
       kSessionValues},
  };
  // Catching IniReadError turns a refusal into a failure for that case alone, with its line and
  // reason, and the other cases still run.
  for (const auto& c : cases) {
    try {
      EXPECT_EQ(valuesOf(parseSavedLayout(c.text)), c.values) << c.what;
    } catch (const IniReadError& e) {
      ADD_FAILURE() << c.what << ": refused at line " << e.line << ": " << e.what;
    }
  }
}

// One input the parser must refuse: the text, the line it should name (0 when the text is empty)
// and the exact reason.
struct Refused {
  std::string text;
  long line;
  std::string what;
};

// The session's lines with line `number` (from 1) replaced.
std::string withLine(int number, const std::string& line) {
  std::string text;
  std::size_t start = 0;
  for (int i = 1; start < kSessionLines.size(); ++i) {
    const auto end = kSessionLines.find('\n', start);
    text += i == number ? line : kSessionLines.substr(start, end - start);
    text += '\n';
    start = end + 1;
  }
  return text;
}

TEST(IniReader, RefusesWithTheLineAndWhatIsWrong) {
  const std::vector<Refused> cases = {
      {withLine(3, "NameStart = 11"), 9, "Format1NameStart missing"},
      {withLine(9, "' Format1Response2Length = 75"), 9, "Format1Response2Length missing"},
      {"", 0, "Format1Length1 missing"},
      {kSessionLines + "\r\nFormat1NameLength = 20\r\n", 11,
       "Format1NameLength given twice (first on line 4)"},
      {withLine(3, "Format1NameStart = 1x"), 3, "Format1NameStart: \"1x\" is not an integer"},
      {withLine(3, "Format1NameStart = 1 1"), 3, "Format1NameStart: \"1 1\" is not an integer"},
      {withLine(5, "Format1ResponseStart = 32.0"), 5, "Format1ResponseStart: \"32.0\" is not an integer"},
      {withLine(5, "Format1ResponseStart = &H20"), 5, "Format1ResponseStart: \"&H20\" is not an integer"},
      {withLine(5, "Format1ResponseStart = -"), 5, "Format1ResponseStart: \"-\" is not an integer"},
      {withLine(5, "Format1ResponseStart = \x1b[2J"), 5,
       "Format1ResponseStart: \"\\x1B[2J\" is not an integer"},
      {withLine(7, "Format1ShortFirst =  ' none"), 7, "Format1ShortFirst without a value"},
      {withLine(8, "Format1Response2Start = 32768"), 8,
       "Format1Response2Start: 32768 lies outside -32768 to 32767"},
      {withLine(8, "Format1Response2Start = -99999999999999999999"), 8,
       "Format1Response2Start: -99999999999999999999 lies outside -32768 to 32767"},
      // A long value is quoted as its first 40 characters, never cut inside one.
      {withLine(8, "Format1Response2Start = " + std::string(100000, '9')), 8,
       "Format1Response2Start: " + std::string(40, '9') + "\u2026 lies outside -32768 to 32767"},
      {withLine(3, "Format1NameStart = " + std::string(39, 'x') + "\u00e9" + std::string(50, 'x')), 3,
       "Format1NameStart: \"" + std::string(39, 'x') + "\u2026\" is not an integer"},
  };
  // parseSavedLayout is expected to throw; a case that returns normally is reported as taken.
  for (const auto& c : cases) {
    try {
      parseSavedLayout(c.text);
      ADD_FAILURE() << "taken: " << c.what;
    } catch (const IniReadError& e) {
      EXPECT_EQ(e.line, c.line) << c.what;
      EXPECT_EQ(e.what, c.what);
    }
  }
}

// Writes the session lines to a file and reads them back. A missing path gives kFileNotFound and a
// folder gives kPathFileAccessError, both through errorOf.
TEST(IniReader, ReadsAFileAndRefusesWhatIsNoFile) {
  const std::string dir = test::makeTempDir("ini_reader");
  test::writeFileBytes(dir + "/layout.ini", kSessionLines);
  EXPECT_EQ(valuesOf(readSavedLayout(dir + "/layout.ini")), kSessionValues);
  EXPECT_EQ(test::errorOf([&] { readSavedLayout(dir + "/missing.ini"); }), kFileNotFound);
  EXPECT_EQ(test::errorOf([&] { readSavedLayout(dir); }), kPathFileAccessError);
  // One byte over 1 << 20 is enough for the size check to refuse the file with IniReadError. The
  // blanks in it are never parsed.
  test::writeFileBytes(dir + "/huge.ini", std::string((1 << 20) + 1, ' '));
  try {
    readSavedLayout(dir + "/huge.ini");
    ADD_FAILURE() << "a file of more than 1 MiB taken";
  } catch (const IniReadError& e) {
    EXPECT_EQ(e.what, "larger than 1 MiB: not an initialization file");
  }
}

}  // namespace
}  // namespace quorvant

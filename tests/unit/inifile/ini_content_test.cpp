// The bytes of the initialization file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ini_fixture.h"
#include "inifile/ini_lines.h"
#include "inifile/ini_writer.h"

namespace quorvant {
namespace {

// Cuts the content at each CR LF pair and drops the pair, so a lone CR or LF stays inside a line;
// for example "a\r\nb\r\n" gives "a" and "b", and start ends at 6, the size.
std::vector<std::string> splitLines(const std::string& content) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = content.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(content.substr(start, end - start));
  }
  // When the content does not end in CR LF, start stops before the tail. The tail is not added to
  // lines and is reported here as a failure.
  EXPECT_EQ(start, content.size()) << "bytes after the last line end";
  return lines;
}

TEST(IniContentTest, TypicalRunGivesTheExpectedBytes) {
  EXPECT_EQ(iniFileContent("Sheets of Form B", test::typicalSample(), test::typicalLayout()),
            test::typicalFile("Sheets of Form B"));
}

// The lengths are those the scoring program was made for; a lost or added
// blank anywhere shows here.
TEST(IniContentTest, EveryLineHasItsLengthAndNoStrayControlBytes) {
  const std::string description(255, 'd');
  const auto lines = splitLines(iniFileContent(description, test::typicalSample(), test::typicalLayout()));
  // The sums split a line into its fixed text and its variable part; for example, "Format1Length1
  // = 148 " is 16 + 5 = 21 bytes, and the description line is 7 + 255.
  const std::vector<std::size_t> lengths = {
      77, 76, 78, 73,      71,     63,     76,     63,     63,     76,     24,     21,     86,    87,
      82, 83, 38, 7 + 255, 16 + 5, 16 + 5, 18 + 3, 19 + 4, 22 + 4, 23 + 5, 19 + 3, 23 + 3, 24 + 4};
  ASSERT_EQ(lines.size(), lengths.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].size(), lengths[i]) << "line " << i + 1 << ": " << lines[i];
    EXPECT_EQ(lines[i].find_first_of("\r\n"), std::string::npos) << "line " << i + 1;
  }
  EXPECT_EQ(lines[10], "CommandLine1 = cd\\kermit");
  EXPECT_EQ(lines[13].back(), ' ');
}

TEST(IniContentTest, NegativeAndZeroValuesKeepTheirSignPosition) {
  SampleSet sample;  // nothing read: lengths 0
  // The values fill, in order, NameStart, NameLength, ResponseStart, ResponseLength,
  // Response2Start, Response2Length and ShortFirst. The expected tail shows this: -1, 1 and -2
  // land on the last three keys in that order.
  const FieldLayout layout{-3, 0, -32768, 32767, -1, 1, -2};
  const auto lines = splitLines(iniFileContent("", sample, layout));
  ASSERT_EQ(lines.size(), 27u);
  const std::vector<std::string> tail(lines.begin() + 17, lines.end());
  // A value that is zero or positive gets a blank where a minus sign would go ("= 0 "), and a
  // negative one puts its minus there ("=-3 "), so the digits start in the same column either way.
  EXPECT_EQ(tail,
            (std::vector<std::string>{
                "     ' ", "Format1Length1 = 0 ", "Format1Length2 = 0 ", "Format1NameStart =-3 ",
                "Format1NameLength = 0 ", "Format1ResponseStart =-32768 ", "Format1ResponseLength = 32767 ",
                "Format1ShortFirst =-2 ", "Format1Response2Start =-1 ", "Format1Response2Length = 1 "}));
}

}  // namespace
}  // namespace quorvant

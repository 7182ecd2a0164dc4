// The line rules of the sample file, on byte strings handed out in pieces of
// every size, so that a rule never depends on where a block ends.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/error.h"
#include "sample/byte_source.h"
#include "sample/record_source.h"
#include "sample/sample_reader.h"
#include "test_support.h"

namespace quorvant {
namespace {

using namespace std::string_literals;

constexpr std::size_t kChunks[] = {1, 2, 3, 9, 4096, kReadBlockSize};

// The first lines of a file that end in an LF alone.
std::string linesEndingInLineFeeds(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += "line " + std::to_string(i) + "\n";
  return bytes;
}
const std::string nineLines = linesEndingInLineFeeds(9);
const std::string tenLines = linesEndingInLineFeeds(10);

// The lines of `tenLines`, then `rest`.
std::vector<std::string> afterTenLines(const std::vector<std::string>& rest) {
  std::vector<std::string> lines;
  for (int i = 0; i < 10; ++i) lines.push_back("line " + std::to_string(i));
  lines.insert(lines.end(), rest.begin(), rest.end());
  return lines;
}

// Every line up to the end test, unmasked.
std::vector<std::string> linesOf(const std::string& bytes, bool isDevice, std::size_t chunk) {
  MemorySource memory(bytes, chunk);
  RecordSource source(memory, isDevice);
  std::vector<std::string> lines;
  do {
    lines.push_back(source.readLine());
  } while (!source.atEnd());
  return lines;
}

int errorOf(const std::string& bytes, bool isDevice = false) {
  MemorySource memory(bytes);
  RecordSource source(memory, isDevice);
  return test::errorOf([&] {
    while (true) source.readLine();
  });
}

struct LineCase {
  const char* rule;
  std::string bytes;
  bool isDevice;
  std::vector<std::string> lines;
};

TEST(LineRules, SplitTheBytesIntoLines) {
  const std::vector<LineCase> cases = {
      // The PC's files: the first line end is a CR.
      {"CR LF ends a line", "ab\r\ncd\r\n", false, {"ab", "cd"}},
      {"CR alone ends a line; a last line needs no end", "ab\rcd", false, {"ab", "cd"}},
      {"CR alone throughout", "A\rB\r", false, {"A", "B"}},
      {"only one LF goes with the CR", "ab\r\r\nc", false, {"ab", "", "c"}},
      {"empty lines", "\r\n\r\nx\r\n", false, {"", "", "x"}},
      {"a lone LF after a CR LF stays in the line", "A\r\nB\nC\r\n", false, {"A", "B\nC"}},
      {"a CR right after kept LFs is kept", "x\ra\n\n\rb\rc", false, {"x", "a\n\n\rb", "c"}},
      {"only one CR after the LFs is kept", "x\ra\n\r\rb", false, {"x", "a\n\r", "b"}},
      {"NUL is neither stored nor counted", "a\0b\0\r\n\0c"s, false, {"ab", "c"}},
      {"a NUL between CR and LF parts them", "a\r\0\nb"s, false, {"a", "\nb"}},
      {"tabs stay as they are", "a\tb\r\n", false, {"a\tb"}},
      {"26 ends a disk file's data",
       "ab\x1a"
       "cd\r\nef\r\n",
       false,
       {"ab"}},
      {"26 after a line end: the end test is true",
       "ab\r\n\x1a"
       "cd\r\n",
       false,
       {"ab"}},
      {"26 is ordinary on a device",
       "ab\x1a"
       "cd\r\nef",
       true,
       {"ab\x1a"
        "cd",
        "ef"}},
      {"a line of NULs only is an empty line", "\0\0\0\r\nx"s, false, {"", "x"}},
      {"long runs of NULs and of text",
       "abcdefghijk"s + std::string(21, '\0') + "lmnopqrstuvwxyz\r\n" + std::string(17, '\0') + "\r\n",
       false,
       {"abcdefghijklmnopqrstuvwxyz", ""}},
      {"bytes above 127 and other controls are ordinary",
       "\x80\xff\x9a\x8d\x1b\x19\x1c\x7f\x01\x0b\x0c\xe2\r\n",
       false,
       {"\x80\xff\x9a\x8d\x1b\x19\x1c\x7f\x01\x0b\x0c\xe2"}},
      // The PC's files, where a lone LF in the first lines decides nothing.
      {"a lone LF in the first record stays in it", "ab\ncd\r\nef\r\n", false, {"ab\ncd", "ef"}},
      {"a CR alone among the first ten line ends", "1\n2\n3\r4\n", false, {"1\n2\n3", "4\n"}},
      {"a CR LF as the tenth line end", nineLines + "x\r\ny\n", false, {nineLines + "x", "y\n"}},
      {"26 is ordinary on a device, and a CR after it still counts",
       "a\nb\x1a\r\nc",
       true,
       {"a\nb\x1a", "c"}},
      // This system's text files: the first ten line ends are LFs alone.
      {"LF ends a line", "A\nB\nC\n", false, {"A", "B", "C"}},
      {"a CR right before an LF goes with it", tenLines + "B\r\nC\n", false, afterTenLines({"B", "C"})},
      {"a CR elsewhere stays in the line", tenLines + "B\rC\r\r\nD\r", false,
       afterTenLines({"B\rC\r", "D\r"})},
      {"a NUL between CR and LF keeps the CR", tenLines + "B\r\0\nC"s, false, afterTenLines({"B\r", "C"})},
      {"empty lines, a last line without an end", "\n\nx", false, {"", "", "x"}},
      {"NULs decide nothing", "\0\0A\0\nB\0\n"s, false, {"A", "B"}},
      {"long runs of text and NULs",
       tenLines + "abcdefghijklmnopq\n"s + std::string(40, 'r') + "\r" + std::string(19, '\0') + "st\r\n",
       false, afterTenLines({"abcdefghijklmnopq", std::string(40, 'r') + "\rst"})},
      {"26 ends a disk file's data, and what follows it counts for nothing",
       "ab\ncd\x1a"
       "ef\r\n",
       false,
       {"ab", "cd"}},
      {"26 is ordinary on a device",
       "ab\ncd\x1a"
       "ef\n",
       true,
       {"ab",
        "cd\x1a"
        "ef"}},
  };
  for (const auto& c : cases) {
    for (const std::size_t chunk : kChunks) {
      EXPECT_EQ(linesOf(c.bytes, c.isDevice, chunk), c.lines) << c.rule << ", pieces of " << chunk;
    }
  }
}

TEST(LineRules, TheFirstTenLineEndsChooseTheConvention) {
  using LineEnds = RecordSource::LineEnds;
  const std::vector<std::pair<std::string, LineEnds>> cases = {
      {"abc", LineEnds::kUndecided},
      {"abc\r\ndef\nghi\n", LineEnds::kCarriageReturn},
      {"abc\rdef\n", LineEnds::kCarriageReturn},
      {"abc\ndef\r\n", LineEnds::kCarriageReturn},
      {nineLines + "x\r", LineEnds::kCarriageReturn},
      {"\n", LineEnds::kLineFeed},
      {tenLines + "x\r\n", LineEnds::kLineFeed},
      // Where a whole block holds no line end, the first one read decides.
      {std::string(kReadBlockSize, '\0') + "a\nb\r\n", LineEnds::kLineFeed},
      {std::string(kReadBlockSize, '\0') + "a\rb\n", LineEnds::kCarriageReturn},
  };
  for (const auto& [bytes, expected] : cases) {
    for (const std::size_t chunk : {std::size_t{1}, kReadBlockSize}) {
      MemorySource memory(bytes, chunk);
      RecordSource source(memory, false);
      do {
        source.readLine();
      } while (!source.atEnd());
      EXPECT_EQ(source.lineEnds(), expected) << bytes.substr(bytes.size() > 40 ? bytes.size() - 40 : 0);
    }
  }
}

// A PC file whose first record holds a stray LF: the PC rules read all four
// records whole, where the stray LF deciding would give 10, 25, 35 and 35.
TEST(LineRules, AStrayLineFeedInAPcFileIsPartOfItsRecord) {
  const std::string record(35, 'r');
  const std::string bytes = std::string(10, 'n') + "\n" + std::string(25, 's') + "\r\n" + record + "\r\n" +
                            record + "\r\n" + record + "\r\n";
  for (const std::size_t chunk : kChunks) {
    MemorySource memory(bytes, chunk);
    RecordSource source(memory, false);
    std::vector<std::size_t> lengths;
    do {
      lengths.push_back(source.readLine().size());
    } while (!source.atEnd());
    EXPECT_EQ(lengths, (std::vector<std::size_t>{36, 35, 35, 35})) << "pieces of " << chunk;
  }
}

// The convention is settled by the first lines alone: a source handing out
// its data in pieces is not read far ahead for it.
TEST(LineRules, TheConventionIsChosenWithoutReadingPastTheTenthLineEnd) {
  const std::string rest(kReadBlockSize, 'z');
  MemorySource memory(tenLines + rest, 16);
  RecordSource source(memory, false);
  EXPECT_EQ(source.readLine(), "line 0");
  EXPECT_LE(memory.taken(), tenLines.size() + 16);
}

TEST(LineRules, ReadingAtTheEndOfTheDataRaises62) {
  EXPECT_EQ(errorOf(""), kInputPastEndOfFile);
  EXPECT_EQ(errorOf("\x1a"
                    "abc\r\n"),
            kInputPastEndOfFile);
  EXPECT_EQ(errorOf("abc\r\n"), kInputPastEndOfFile);  // the second line

  MemorySource memory(
      "\x1a"
      "abc");
  RecordSource device(memory, true);
  EXPECT_EQ(device.readLine(),
            "\x1a"
            "abc");
}

TEST(LineRules, TheEndTestConsumesNothing) {
  MemorySource memory("xy\r\nz");
  RecordSource source(memory, false);
  EXPECT_FALSE(source.atEnd());
  EXPECT_FALSE(source.atEnd());
  EXPECT_EQ(source.readLine(), "xy");
  EXPECT_FALSE(source.atEnd());
  EXPECT_EQ(source.readLine(), "z");
  EXPECT_TRUE(source.atEnd());
}

TEST(LineRules, ALineOfMoreThan32767CharactersRaises5) {
  const std::string longest(kMaxRecordLength, 'x');
  EXPECT_EQ(linesOf(longest + "\r\n", false, 4096), std::vector<std::string>{longest});
  // Dropped NULs do not count towards the length.
  EXPECT_EQ(linesOf(longest + "\0\0\r"s, false, 4096), std::vector<std::string>{longest});
  EXPECT_EQ(errorOf(longest + "x\r\n"), kIllegalFunctionCall);
  // Kept line feeds of a PC file (the first goes with the CR), and kept
  // carriage returns of this system's text files, count like any other character.
  EXPECT_EQ(errorOf("x\r" + std::string(kMaxRecordLength + 2, '\n')), kIllegalFunctionCall);
  MemorySource unix(tenLines + std::string(kMaxRecordLength + 1, '\r') + "y\n");
  RecordSource source(unix, false);
  EXPECT_EQ(test::errorOf([&] {
              while (true) source.readLine();
            }),
            kIllegalFunctionCall);
}

TEST(LineRules, TheRawBytesOfOneLineAreBounded) {
  EXPECT_EQ(linesOf(std::string(kMaxRawBytesPerRecord - 1, '\0') + "\rab", false, 4096),
            (std::vector<std::string>{"", "ab"}));
  EXPECT_EQ(errorOf(std::string(kMaxRawBytesPerRecord + 1, '\0')), kIllegalFunctionCall);
  // The bound is per line: many lines together may be longer.
  const std::string nearlyFull = std::string(kMaxRawBytesPerRecord - 10, '\0') + "a\r";
  EXPECT_EQ(linesOf(nearlyFull + nearlyFull, false, 4096), (std::vector<std::string>{"a", "a"}));
}

// A line that lies whole in a block is taken by one scan; handed out a byte
// a time, no line ever does. Both ways must give the same lines, whatever
// the bytes near the line ends and the block's edges.
TEST(LineRules, ALineWithinTheBlockIsReadAsAcrossBlocks) {
  std::mt19937 random(21);
  const std::string alphabet = "ab \r\n\r\n"s + '\0' + '\x1a';
  for (const std::string& start : {std::string("x\r\n"), tenLines}) {
    for (const bool isDevice : {false, true}) {
      for (int trial = 0; trial < 300; ++trial) {
        std::string bytes = start;
        const std::size_t length = random() % 200;
        for (std::size_t i = 0; i < length; ++i) bytes += alphabet[random() % alphabet.size()];
        ASSERT_EQ(linesOf(bytes, isDevice, kReadBlockSize), linesOf(bytes, isDevice, 1)) << "trial " << trial;
      }
    }
  }
  // The longest line and one past it, whole in one block.
  const std::string longest(kMaxRecordLength, 'x');
  EXPECT_EQ(linesOf(longest + "\r\n", false, kReadBlockSize), std::vector<std::string>{longest});
  MemorySource memory(longest + "x\r\n", kReadBlockSize);
  RecordSource source(memory, false);
  EXPECT_EQ(test::errorOf([&] { source.readLine(); }), kIllegalFunctionCall);
}

}  // namespace
}  // namespace quorvant

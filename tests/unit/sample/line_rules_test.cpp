// The line rules of the sample file, on byte strings handed out in pieces of
// every size, so that a rule never depends on where a block ends.
#include <gtest/gtest.h>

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
      {"CR LF ends a line", "ab\r\ncd\r\n", false, {"ab", "cd"}},
      {"CR alone ends a line; a last line needs no end", "ab\rcd", false, {"ab", "cd"}},
      {"only one LF goes with the CR", "ab\r\r\nc", false, {"ab", "", "c"}},
      {"empty lines", "\r\n\r\nx\r\n", false, {"", "", "x"}},
      {"lone LFs are kept and end nothing", "a\nb\nc\n", false, {"a\nb\nc\n"}},
      {"a CR right after kept LFs is kept", "a\n\n\rb\rc", false, {"a\n\n\rb", "c"}},
      {"only one CR after the LFs is kept", "a\n\r\rb", false, {"a\n\r", "b"}},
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
  };
  for (const auto& c : cases) {
    for (const std::size_t chunk : kChunks) {
      EXPECT_EQ(linesOf(c.bytes, c.isDevice, chunk), c.lines) << c.rule << ", pieces of " << chunk;
    }
  }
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
  // Kept line feeds count like any other character.
  EXPECT_EQ(errorOf(std::string(kMaxRecordLength, '\n') + "\n"), kIllegalFunctionCall);
}

TEST(LineRules, TheRawBytesOfOneLineAreBounded) {
  EXPECT_EQ(linesOf(std::string(kMaxRawBytesPerRecord - 1, '\0') + "\rab", false, 4096),
            (std::vector<std::string>{"", "ab"}));
  EXPECT_EQ(errorOf(std::string(kMaxRawBytesPerRecord + 1, '\0')), kIllegalFunctionCall);
  // The bound is per line: many lines together may be longer.
  const std::string nearlyFull = std::string(kMaxRawBytesPerRecord - 10, '\0') + "a\r";
  EXPECT_EQ(linesOf(nearlyFull + nearlyFull, false, 4096), (std::vector<std::string>{"a", "a"}));
}

}  // namespace
}  // namespace quorvant

/*
 * Drives a Console through a StreamDisplay that reads keys from a file descriptor and hands the
 * text it writes, line by line, to a callback. The fixture puts the whole input into a pipe and
 * closes its write end, so reads see end of file after the given bytes. Output builds up in
 * output_ while the display runs; transcript tears down the console and the display to get the
 * ending.
 */
#include "terminal/stream_display.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "console/console.h"
#include "console/read_reply.h"
#include "core/error.h"
#include "test_support.h"

namespace quorvant {
namespace {

// A stream display reading `input` from a pipe and writing its transcript
// into `output`.
class StreamFixture {
 public:
  // The input is written in full before anything reads it, so it has to fit in the pipe's buffer.
  explicit StreamFixture(const std::string& input) {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("pipe");
    if (write(ends[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
      throw std::runtime_error("write");
    }
    close(ends[1]);
    readEnd_ = ends[0];
    // The callback captures this, so output_ has to outlive display_.
    display_ = std::make_unique<StreamDisplay>(readEnd_, [this](std::string_view text) { output_ += text; });
    console_ = std::make_unique<Console>(*display_);
  }
  ~StreamFixture() { close(readEnd_); }

  Console& console() { return *console_; }
  StreamDisplay& display() { return *display_; }
  // The transcript once the display has ended.
  std::string transcript() {
    // The console goes first because it was built on the display; ending the display is what ends
    // the line still open, as "done\n" in the first test shows.
    console_.reset();
    display_.reset();
    return output_;
  }
  const std::string& writtenSoFar() const { return output_; }

 private:
  int readEnd_ = -1;
  std::string output_;
  std::unique_ptr<StreamDisplay> display_;
  std::unique_ptr<Console> console_;
};

// The reply is echoed after its prompt: "\r\n" and "\n" both end a reply, and "  5 " is read as 5
// and shown as "Length?   5" without its trailing blank.
TEST(StreamDisplay, TranscriptOfPromptsRepliesAndLineEnds) {
  StreamFixture stream("data.txt\r\n  5 \n");
  Console& console = stream.console();
  console.writeLine("Title");
  EXPECT_EQ(readText(console, "Name of Input File:  "), "data.txt");
  EXPECT_EQ(readInteger(console, "Length", {.questionMark = true}).value(), 5);
  console.writeText("done");
  EXPECT_EQ(stream.transcript(),
            "Title\n"
            "Name of Input File:  data.txt\n"
            "Length?   5\n"
            "done\n");
}

TEST(StreamDisplay, BreaksWrapsAndBlankLines) {
  StreamFixture stream("");
  Console& console = stream.console();
  console.writeText("first");
  console.clearScreen();  // ends the line begun
  console.clearScreen();  // nothing to end
  console.writeText("second   ");
  console.moveCursor(5, 1);
  console.writeText("   ");
  console.moveCursor(7, 1);                 // a line of blanks only is dropped
  console.writeLine(std::string(80, 'x'));  // the line end from column 81 advances once
  console.writeLine(std::string(85, 'y'));  // wraps
  console.writeLine(std::string(80, ' '));
  console.moveCursor(7, 10);  // same row: no break
  console.writeText("z");
  // Trailing blanks are trimmed, so "second   " ends as "second", and the 80 blanks give the empty
  // line before "z".
  EXPECT_EQ(stream.transcript(),
            "first\nsecond\n" + std::string(80, 'x') + "\n" + std::string(80, 'y') + "\nyyyyy\n\nz\n");
}

TEST(StreamDisplay, DataIsTranscribedAsGlyphsNeverAsControlCharacters) {
  StreamFixture stream("");
  // Each byte shows as one glyph, a 0 byte as a blank.
  stream.console().writeData(std::string("a\x07\x08\x0d\x0a\x1b\x00\xc4\x7f", 9));
  EXPECT_EQ(stream.transcript(), "a•◘♪◙← ─⌂\n");
}

// Waiting for a key first sends the prompt, but not its trailing blank while the line is still
// open.
TEST(StreamDisplay, PromptIsWrittenBeforeTheReplyIsRead) {
  StreamFixture stream("y");
  Console& console = stream.console();
  console.writeText("Quit [No]? ");
  EXPECT_EQ(console.waitForKey(), "y");
  EXPECT_EQ(stream.writtenSoFar(), "Quit [No]?");
}

// Function-key sequences become extended keys, a lone escape followed by other bytes is a key of
// its own, and a UTF-8 character becomes the one byte that stands for it.
TEST(StreamDisplay, KeysAreDecodedAsOnTheTerminal) {
  StreamFixture stream(
      "\x1bOP\x1b[6~\x1b"
      "\xc3\xa9\xe2\x82\xac!");
  Console& console = stream.console();
  EXPECT_EQ(console.waitForKey(), test::extendedKey(59));
  EXPECT_EQ(console.waitForKey(), test::extendedKey(81));
  EXPECT_EQ(console.waitForKey(), "\x1b");
  EXPECT_EQ(console.waitForKey(), "\x82");  // é; the euro sign is refused
  EXPECT_EQ(console.waitForKey(), "!");
}

// An escape with nothing after it is given as a key once the input ends, rather than waited on for
// more bytes.
TEST(StreamDisplay, AnEscapeAtTheEndOfTheInputIsFlushed) {
  StreamFixture stream("\x1b");
  EXPECT_EQ(stream.console().waitForKey(), "\x1b");
}

// Past the end of the input, the waiting calls raise kInputPastEndOfFile, while pollKey returns an
// empty key without raising.
TEST(StreamDisplay, RunningOutOfInputRaisesInputPastEndOfFile) {
  StreamFixture stream("ab\r");
  Console& console = stream.console();
  EXPECT_EQ(readText(console, "? "), "ab");
  EXPECT_EQ(test::errorOf([&] { console.waitForKey(); }), kInputPastEndOfFile);
  EXPECT_EQ(test::errorOf([&] { console.awaitKey(); }), kInputPastEndOfFile);
  EXPECT_EQ(test::errorOf([&] { readText(console, "again: "); }), kInputPastEndOfFile);
  EXPECT_EQ(console.pollKey(), "");
}

TEST(StreamDisplay, AwaitKeyEndsAtAKeyAlreadyWaitingAndLeavesItUnread) {
  StreamFixture stream("xy");
  Console& console = stream.console();
  console.awaitKey();
  EXPECT_EQ(console.pollKey(), "x");
  console.awaitKey();
  EXPECT_EQ(console.pollKey(), "y");
}

TEST(StreamDisplay, IsNoConsoleAndShowsBothHeights) {
  StreamFixture stream("");
  EXPECT_FALSE(stream.display().isConsole());
  stream.console().setRowCount(43);
  EXPECT_EQ(stream.console().rowCount(), 43);
}

}  // namespace
}  // namespace quorvant

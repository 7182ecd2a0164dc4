// Memory running out ends the program with the report for error 14, like
// any other error it cannot repair, instead of aborting it.
#include <gtest/gtest.h>

#include <new>
#include <regex>

#include "core/error.h"
#include "program/program.h"
#include "screen/memory_display.h"
#include "test_support.h"

namespace quorvant {
namespace {

// A display whose wait for keys finds memory exhausted once its keys are
// used up, as a real allocation anywhere in the dialogue might.
class ExhaustedDisplay : public MemoryDisplay {
 public:
  void waitForKeys(KeyQueue& keys) override {
    if (!failed_ && keysLeft() == 0) {
      failed_ = true;
      throw std::bad_alloc();
    }
    MemoryDisplay::waitForKeys(keys);
  }

 private:
  bool failed_ = false;
};

TEST(OutOfMemoryTest, EndsWithTheReportForError14) {
  ExhaustedDisplay display;
  display.pressLater("p");
  display.pressLater("p");
  display.pressLater("n");
  EXPECT_EQ(runProgram(display, {}), kOutOfStringSpace);
  // The prompt's row holds the heading: the reply was never ended.
  const auto rows = test::rows(display.shown(), 21, 23);
  EXPECT_EQ(rows[0], "Name of Input File:  Unrecoverable error-- 14");
  EXPECT_EQ(rows[1], "");
  EXPECT_TRUE(std::regex_match(
      rows[2],
      std::regex("Out of string space in line 0 of module QUORVANT at address [0-9A-F]{4}:[0-9A-F]{4}")))
      << test::screenText(display.shown());
}

}  // namespace
}  // namespace quorvant

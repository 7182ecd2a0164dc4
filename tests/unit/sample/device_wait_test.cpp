// A pipe or a device that is slow to deliver is waited for through the
// display, which still hears the keyboard and signals: a break or an end
// request does not wait for data that may never come.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "console/console.h"
#include "core/program_end.h"
#include "error_handling/error_trap.h"
#include "sample/sample_reader.h"
#include "screen/memory_display.h"
#include "test_support.h"

namespace quorvant {
namespace {

// Its wait for data hears Ctrl+C at once, as the terminal's does.
class BreakingDisplay : public MemoryDisplay {
 public:
  bool waitForData(int fd, KeyQueue& /*keys*/) override {
    waitedOn = fd;
    throw BreakRequest{};
  }
  int waitedOn = -1;
};

TEST(DeviceWaitTest, ASilentPipeIsWaitedForThroughTheDisplay) {
  alarm(20);  // should the read block after all, die rather than hang
  const std::string fifo = test::makeTempDir("device-wait") + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A writer that sends one line and then nothing.
  const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::write(writer, "first\r\n", 7), 7);

  BreakingDisplay display;
  Console console(display);
  std::string inputFileName = fifo, iniFileName;
  ErrorTrap trap(console);
  EXPECT_THROW(readSampleSet(console, trap, inputFileName), BreakRequest);
  EXPECT_GE(display.waitedOn, 0);
  EXPECT_EQ(::fcntl(display.waitedOn, F_GETFD), -1) << "the pipe was left open";
  ::close(writer);
  alarm(0);
}

}  // namespace
}  // namespace quorvant

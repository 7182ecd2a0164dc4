// Reading the sample from real files: the open and its errors through the
// error trap, disk files against devices and pipes, and the file closed
// afterwards.
#include "sample/sample_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "console/console.h"
#include "core/error.h"
#include "core/program_end.h"
#include "error_handling/error_trap.h"
#include "sample/sample_reader.h"
#include "screen/memory_display.h"
#include "test_support.h"

namespace quorvant {
namespace {

const std::string kFixtures = QUORVANT_FIXTURES "/sample/";

long openDescriptors() {
  long count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

// A watchdog for reads that could block: the test program dies rather than hang.
struct Watchdog {
  Watchdog() { alarm(20); }
  ~Watchdog() { alarm(0); }
};

class SampleFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::makeTempDir(std::string("sample-") +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    good = dir + "/good.txt";
    test::writeFileBytes(good, "first\r\nsecond\r\n");
    descriptorsBefore = openDescriptors();
  }
  void TearDown() override {
    if (keeper >= 0) ::close(keeper);
    EXPECT_EQ(openDescriptors(), descriptorsBefore) << "a file was left open";
  }

  SampleSet read(const std::string& name) {
    inputFileName = name;
    return readSampleSet(console, trap, inputFileName);
  }
  int errorOf(const std::string& name) {
    try {
      read(name);
    } catch (const Error& e) {
      return e.number;
    } catch (const FatalEnd& e) {
      return e.error.number;
    }
    return 0;
  }
  // A FIFO holding `bytes` whose writer has gone: a reader gets the bytes,
  // then the end.
  void fifoWith(const std::string& path, const std::string& bytes) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    keeper = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);  // keeps the buffer alive
    const int writer = ::open(path.c_str(), O_WRONLY);
    ASSERT_EQ(::write(writer, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(writer);
  }

  MemoryDisplay display;
  Console console{display};
  std::string inputFileName, iniFileName;
  ErrorTrap trap{console};
  std::string dir, good;
  long descriptorsBefore = 0;
  int keeper = -1;  // a pipe's second reader, closed at the end of the test
};

TEST_F(SampleFileTest, AWrongNameOrAFolderIsAskedForAgainAndTheOpenRetried) {
  struct Case {
    std::string name;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"", "File not found (or bad file name); try again."},
      {dir + "/missing.txt", "File not found (or bad file name); try again."},
      {dir + "/nofolder/x.txt", "Path not found; try again."},
      {good + "/x.txt", "Path not found; try again."},
      {dir, "Path/File access error; try again."},
      {"LPT1:x", "Device unavailable; try again."},
  };
  for (const auto& c : cases) {
    console.clearScreen();
    display.typeLines({good});
    const SampleSet sample = read(c.name);
    EXPECT_EQ(sample.record(2), "second") << c.name;
    EXPECT_EQ(inputFileName, good);
    console.present();
    EXPECT_EQ(display.shown().rowText(1), c.message) << c.name;
    EXPECT_EQ(display.shown().rowText(2).rfind("Name of Input File:  /", 0), 0u) << c.name;
  }
}

// The name the user typed in place of a wrong one reaches the caller's own
// string, whichever string that is.
TEST_F(SampleFileTest, ANameTypedAgainReachesTheCallersOwnString) {
  std::string callersName = dir + "/missing.txt";
  display.typeLines({good});
  const SampleSet sample = readSampleSet(console, trap, callersName);
  EXPECT_EQ(sample.record(1), "first");
  EXPECT_EQ(callersName, good);
  EXPECT_EQ(inputFileName, "");
}

TEST_F(SampleFileTest, DataThatEndsBeforeTheFirstLineRaises62) {
  const Watchdog watchdog;
  const std::string fifo = dir + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A pipe without a writer neither blocks the open nor the read.
  for (const std::string& name :
       {kFixtures + "empty.txt", kFixtures + "starts-with-eof-mark.txt", std::string("/dev/null"), fifo}) {
    EXPECT_EQ(errorOf(name), kInputPastEndOfFile) << name;
  }
}

TEST_F(SampleFileTest, AnEndlessDeviceRaises5InsteadOfHanging) {
  const Watchdog watchdog;
  EXPECT_EQ(errorOf("/dev/zero"), kIllegalFunctionCall);
}

TEST_F(SampleFileTest, A26EndsTheDataOfADiskFile) {
  const SampleSet sample = read(kFixtures + "eof-mark-in-line5.txt");
  EXPECT_EQ(sample.record(4), "line four");
  EXPECT_EQ(sample.record(5), "fif");
  EXPECT_EQ(sample.length(5), 3);
  EXPECT_EQ(sample.record(6), "");
}

TEST_F(SampleFileTest, A26FromAPipeIsDataAndEndsTheProgramThroughTheMask) {
  const Watchdog watchdog;
  fifoWith(dir + "/fifo", test::readFileBytes(kFixtures + "eof-mark-in-line5.txt"));
  display.pressLater("k");
  EXPECT_THROW(read(dir + "/fifo"), ProgramEnd);
  EXPECT_EQ(display.shown().rowText(1), "End of File Character Detected; quiting");
}

TEST_F(SampleFileTest, APipeIsReadToItsEnd) {
  const Watchdog watchdog;
  fifoWith(dir + "/fifo", "one\r\ntwo\r\n");
  const SampleSet sample = read(dir + "/fifo");
  EXPECT_EQ(sample.record(1), "one");
  EXPECT_EQ(sample.record(2), "two");
  EXPECT_EQ(sample.record(3), "");
}

TEST_F(SampleFileTest, APipeWhoseWriterIsSlowIsWaitedFor) {
  const Watchdog watchdog;
  const std::string fifo = dir + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A second reader lets the writer open, and keeps the late write from
  // failing should the sample's reader have given up.
  keeper = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  const int writer = ::open(fifo.c_str(), O_WRONLY);
  std::jthread later([writer] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(::write(writer, "late\r\n", 6), 6);
    ::close(writer);
  });
  const SampleSet sample = read(fifo);
  later.join();
  EXPECT_EQ(sample.record(1), "late");
}

TEST_F(SampleFileTest, LineFeedsAloneDoNotEndRecords) {
  const SampleSet sample = read(kFixtures + "lf-line-ends.txt");
  EXPECT_EQ(sample.record(1), "0001 SMITH");
  EXPECT_EQ(sample.record(2), "0002 JONES\b0003 BROWN\b");
  EXPECT_EQ(sample.length(2), 22);
  EXPECT_EQ(sample.length(3), 0);
}

TEST_F(SampleFileTest, ATerminalIsRefusedAsAFileThatCannotBeRead) {
  int master = -1;
  int slave = -1;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  const std::string name = ::ttyname(slave);
  ASSERT_EQ(::write(master, "typed\r", 6), 6);  // keys waiting on the terminal
  EXPECT_EQ(test::errorOf([&] { SampleFile::open(name); }), kPermissionDenied) << name;
  ::close(master);
  ::close(slave);
}

}  // namespace
}  // namespace quorvant

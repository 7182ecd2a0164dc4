#include "terminal/exit_handlers.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "core/program_end.h"
#include "files/temp_file_registry.h"
#include "screen/display.h"
#include "test_support.h"

namespace quorvant {
namespace {

constexpr int kChildPassed = 42;

// A pseudo terminal whose modes the tests change and expect restored.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) throw std::runtime_error("openpty");
    tcgetattr(slave_, &original_);
  }
  ~PseudoTerminal() {
    close(master_);
    close(slave_);
  }
  int fd() const { return slave_; }
  const termios& original() const { return original_; }
  void makeRaw() {
    termios raw = original_;
    cfmakeraw(&raw);
    tcsetattr(slave_, TCSANOW, &raw);
  }
  bool canonical() const {
    termios now{};
    tcgetattr(slave_, &now);
    return (now.c_lflag & ICANON) != 0 && (now.c_lflag & ECHO) != 0;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  termios original_{};
};

class ExitHandlers : public ::testing::Test {
 protected:
  void SetUp() override {
    // Forked children share the pseudo terminal and the folder with the test.
    GTEST_FLAG_SET(death_test_style, "fast");
    folder_ = test::makeTempDir("exit_handlers");
  }

  // In the child: handlers installed with the program's cleanup, a registered
  // temporary file, and the pseudo terminal in raw mode with its modes
  // registered for restoring.
  void prepareChild() {
    setExitCleanup(&removeRegisteredTempFile);
    installExitHandlers();
    const int fd = createRegisteredTempFile(folder_ + "/quorvant.XXXXXX");
    if (fd < 0) _exit(1);
    close(fd);
    terminal_.makeRaw();
    registerTerminalRestore(terminal_.fd(), terminal_.original(), "");
  }

  std::string folder_;
  PseudoTerminal terminal_;
};

bool folderIsEmpty(const std::string& folder) {
  return system(("test -z \"$(ls -A '" + folder + "')\"").c_str()) == 0;
}

// Every signal whose default action ends a process, by the system's table:
// all but those that stop, continue or are ignored by default, the two that
// cannot be caught, and the requests to end or break, which are only noted
// (tested below). Between SIGSYS and SIGRTMIN lie the real-time signals the
// C library keeps for itself.
std::vector<int> signalsThatEndAtOnce() {
  const std::set<int> others = {SIGKILL, SIGSTOP,  SIGCHLD, SIGCONT, SIGTSTP, SIGTTIN, SIGTTOU,
                                SIGURG,  SIGWINCH, SIGINT,  SIGTERM, SIGHUP,  SIGQUIT};
  std::vector<int> signals;
  for (int signal = 1; signal <= SIGRTMAX; ++signal) {
    const bool keptByTheLibrary = signal > SIGSYS && signal < SIGRTMIN;
    if (!others.contains(signal) && !keptByTheLibrary) signals.push_back(signal);
  }
  return signals;
}

TEST_F(ExitHandlers, EverySignalThatEndsTheProgramRestoresTheTerminalRemovesTheTempFileAndEndsBySignal) {
  const std::vector<int> signals = signalsThatEndAtOnce();
  ASSERT_GE(signals.size(), 45u);  // SIGSEGV to SIGSYS, SIGRTMIN to SIGRTMAX
  for (const int signal : signals) {
    EXPECT_EXIT(
        {
          prepareChild();
          std::raise(signal);
        },
        ::testing::KilledBySignal(signal), "")
        << signal;
    EXPECT_TRUE(terminal_.canonical()) << signal;
    EXPECT_TRUE(folderIsEmpty(folder_)) << signal;
    terminal_.makeRaw();
  }
}

TEST_F(ExitHandlers, StdTerminateRestoresAndRemovesToo) {
  EXPECT_EXIT(
      {
        prepareChild();
        std::terminate();
      },
      ::testing::KilledBySignal(SIGABRT), "");
  EXPECT_TRUE(terminal_.canonical());
  EXPECT_TRUE(folderIsEmpty(folder_));
}

// Raises SIGTERM, checks that it is only noted, then raises SIGHUP.
void endRequestsInChild() {
  std::raise(SIGTERM);
  // Still running: the signal is only noted, and wakes a key wait.
  pollfd wake{signalWakeFd(), POLLIN, 0};
  if (poll(&wake, 1, 0) != 1) _exit(2);
  const SignalEvents events = takeSignalEvents();
  if (events.termination != SIGTERM || events.interrupt) _exit(3);
  try {
    raiseSignalRequests(events);
    _exit(4);
  } catch (const TerminationRequest& request) {
    if (request.signal != SIGTERM) _exit(5);
  }
  std::raise(SIGHUP);
  _exit(6);
}

TEST_F(ExitHandlers, ARequestToEndIsNotedForTheKeyWaitThenASecondOneEndsAtOnce) {
  EXPECT_EXIT(
      {
        prepareChild();
        endRequestsInChild();
      },
      ::testing::KilledBySignal(SIGHUP), "");
  EXPECT_TRUE(terminal_.canonical());
  EXPECT_TRUE(folderIsEmpty(folder_));
}

void flagSignalsInChild() {
  installExitHandlers();
  installTerminalSignals();
  std::raise(SIGINT);
  std::raise(SIGWINCH);
  const SignalEvents first = takeSignalEvents();
  const SignalEvents second = takeSignalEvents();
  bool threwBreak = false;
  try {
    raiseSignalRequests(first);
  } catch (const BreakRequest&) {
    threwBreak = true;
  }
  const bool ok = first.interrupt && first.resize && !first.suspend && first.termination == 0 &&
                  !second.interrupt && !second.resize && threwBreak;
  _exit(ok ? kChildPassed : 1);
}

TEST_F(ExitHandlers, InterruptAndWindowSignalsAreNotedOnce) {
  EXPECT_EXIT(flagSignalsInChild(), ::testing::ExitedWithCode(kChildPassed), "");
  // The test program itself keeps the default handling.
  struct sigaction current {};
  sigaction(SIGINT, nullptr, &current);
  EXPECT_EQ(current.sa_handler, SIG_DFL);
}

void closedStreamsInChild() {
  close(STDIN_FILENO);
  close(STDOUT_FILENO);
  installExitHandlers();
  char byte;
  const bool inputAtEnd = read(STDIN_FILENO, &byte, 1) == 0;
  const bool outputOpen = write(STDOUT_FILENO, "x", 1) == 1;
  _exit(inputAtEnd && outputOpen && signalWakeFd() > STDERR_FILENO ? kChildPassed : 1);
}

TEST_F(ExitHandlers, ClosedStandardStreamsAreOpenedOnDevNull) {
  EXPECT_EXIT(closedStreamsInChild(), ::testing::ExitedWithCode(kChildPassed), "");
}

}  // namespace
}  // namespace quorvant

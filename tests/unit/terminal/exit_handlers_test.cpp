#include "terminal/exit_handlers.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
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
// cannot be caught, and the break (tested below). Between SIGSYS and
// SIGRTMIN lie the real-time signals the C library keeps for itself.
std::vector<int> signalsThatEndTheProgram() {
  const std::set<int> others = {SIGKILL, SIGSTOP, SIGCHLD, SIGCONT,  SIGTSTP,
                                SIGTTIN, SIGTTOU, SIGURG,  SIGWINCH, SIGINT};
  std::vector<int> signals;
  for (int signal = 1; signal <= SIGRTMAX; ++signal) {
    const bool keptByTheLibrary = signal > SIGSYS && signal < SIGRTMIN;
    if (!others.contains(signal) && !keptByTheLibrary) signals.push_back(signal);
  }
  return signals;
}

// Those the system raises for something the program did.
bool isFault(int signal) {
  const std::set<int> faults = {SIGSEGV, SIGBUS, SIGFPE,  SIGILL,  SIGABRT,
                                SIGTRAP, SIGSYS, SIGPIPE, SIGXCPU, SIGXFSZ};
  return faults.contains(signal);
}

TEST_F(ExitHandlers, AFaultEndsTheProgramAtOnceRestoringTheTerminalAndRemovingTheTempFile) {
  for (const int signal : signalsThatEndTheProgram()) {
    if (!isFault(signal)) continue;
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

// Raises `signal`, checks that it is only noted, then raises it again.
void endRequestsInChild(int signal) {
  std::raise(signal);
  // Still running: the signal is only noted, and wakes a key wait.
  pollfd wake{signalWakeFd(), POLLIN, 0};
  if (poll(&wake, 1, 0) != 1) _exit(2);
  const SignalEvents events = takeSignalEvents();
  if (events.termination != signal || events.interrupt) _exit(3);
  try {
    raiseSignalRequests(events);
    _exit(4);
  } catch (const TerminationRequest& request) {
    if (request.signal != signal) _exit(5);
  }
  std::raise(signal);
  _exit(6);
}

// The program then unwinds and prints its last screen before it ends by the
// signal; a second one ends it at once.
TEST_F(ExitHandlers, EveryOtherSignalThatEndsTheProgramIsNotedForTheKeyWait) {
  const std::vector<int> signals = signalsThatEndTheProgram();
  ASSERT_GE(signals.size(), 48u);  // SIGHUP to SIGSYS, SIGRTMIN to SIGRTMAX
  for (const int signal : signals) {
    if (isFault(signal)) continue;
    EXPECT_EXIT(
        {
          prepareChild();
          endRequestsInChild(signal);
        },
        ::testing::KilledBySignal(signal), "")
        << signal;
    EXPECT_TRUE(terminal_.canonical()) << signal;
    EXPECT_TRUE(folderIsEmpty(folder_)) << signal;
    terminal_.makeRaw();
  }
}

// kill -SEGV from a shell is a request to end, not a crash.
void faultSentByAnotherProcessInChild() {
  installExitHandlers();
  const pid_t sender = fork();
  if (sender == 0) {
    kill(getppid(), SIGSEGV);
    _exit(0);
  }
  // The signal interrupts these waits: they are made again.
  while (waitpid(sender, nullptr, 0) < 0 && errno == EINTR) {
  }
  pollfd wake{signalWakeFd(), POLLIN, 0};
  int ready = 0;
  while ((ready = poll(&wake, 1, 5000)) < 0 && errno == EINTR) {
  }
  const bool noted = ready == 1 && takeSignalEvents().termination == SIGSEGV;
  _exit(noted ? kChildPassed : 1);
}

TEST_F(ExitHandlers, AFaultSignalSentByAnotherProcessIsNotedLikeTheOthers) {
  EXPECT_EXIT(faultSentByAnotherProcessInChild(), ::testing::ExitedWithCode(kChildPassed), "");
}

// The modes tell a file-size limit as a failed write, not by dying.
void fileSizeLimitInBatchChild(const std::string& folder) {
  installBatchExitHandlers();
  const rlimit limit{10, 10};
  setrlimit(RLIMIT_FSIZE, &limit);
  const int fd = open((folder + "/big").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const std::string bytes(100, 'x');
  const bool cut =
      write(fd, bytes.data(), bytes.size()) == 10 && write(fd, bytes.data(), 1) == -1 && errno == EFBIG;
  _exit(cut ? kChildPassed : 1);
}

TEST_F(ExitHandlers, TheModesSeeAFileSizeLimitAsAFailedWrite) {
  EXPECT_EXIT(fileSizeLimitInBatchChild(folder_), ::testing::ExitedWithCode(kChildPassed), "");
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

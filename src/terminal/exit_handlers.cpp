#include "terminal/exit_handlers.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "core/program_end.h"
#include "screen/display.h"

namespace quorvant {

namespace {

// Lock-free atomics, so that a flag set while it is being taken is not lost.
std::atomic<int> interruptNoted{0};
std::atomic<int> terminationNoted{0};
std::atomic<int> resizeNoted{0};
std::atomic<int> suspendNoted{0};
std::atomic<int> resumeNoted{0};
static_assert(std::atomic<int>::is_always_lock_free);

int wakePipe[2] = {-1, -1};
// Set by a handler that wrote to the wake pipe, so that a key wait with no
// signal in between costs no read of an empty pipe.
std::atomic<int> wakePending{0};

// What every end runs besides the terminal restore; set once at start.
std::atomic<ExitCleanup> exitCleanup{nullptr};

// The state an abnormal end restores, in plain static storage.
volatile sig_atomic_t restoreRegistered = 0;
int restoreFd = -1;
termios restoreModes;
char restoreText[512];
std::size_t restoreTextLength = 0;

// Signals that ask for an end (every catchable one whose default action ends
// the program and that no fault of the program raises, the real-time ones
// below too): in the dialogue they only set a flag, so that the program
// unwinds, prints its last screen and then ends by the signal.
constexpr int kEndingSignals[] = {
    SIGTERM,   SIGHUP, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
// Signals the system raises for what the program did (a crash, a write to a
// closed pipe, a limit reached): the program cannot go on safely, so the
// handler restores the terminal and the signal ends the program at once.
// Sent by another process, they ask for an end like the signals above.
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE,  SIGILL,  SIGABRT,
                                 SIGTRAP, SIGSYS, SIGPIPE, SIGXCPU, SIGXFSZ};

// Set in the dialogue, whose key wait turns a noted end into a request.
volatile sig_atomic_t endsByRequest = 0;

void wake() {
  if (wakePipe[1] >= 0) {
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = write(wakePipe[1], &byte, 1);
    wakePending.store(1);
    errno = savedErrno;
  }
}

[[noreturn]] void endBySignal(int signal) {
  restoreTerminalNow();
  runExitCleanup();
  ::signal(signal, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal);
  _exit(128 + signal);
}

void onEndingSignal(int signal) {
  if (!endsByRequest) endBySignal(signal);
  // A second request ends the program at once, in case the first one is
  // not reaching a key wait.
  if (terminationNoted.exchange(signal) != 0) endBySignal(signal);
  wake();
}

// kill() and sigqueue() by another process, not a fault of this one.
bool sentByAnotherProcess(const siginfo_t* info) {
  return info != nullptr && info->si_code <= 0 && info->si_pid != getpid();
}

void onFaultSignal(int signal, siginfo_t* info, void*) {
  if (sentByAnotherProcess(info)) {
    onEndingSignal(signal);
    return;
  }
  // In the modes, the write past the file-size limit fails with EFBIG
  // instead, and the mode tells which file it could not write.
  if (signal == SIGXFSZ && !endsByRequest) return;
  endBySignal(signal);
}

void onFlagSignal(int signal) {
  switch (signal) {
    case SIGINT:
      interruptNoted = 1;
      break;
    case SIGWINCH:
      resizeNoted = 1;
      break;
    case SIGTSTP:
      suspendNoted = 1;
      break;
    case SIGCONT:
      resumeNoted = 1;
      break;
    default:
      break;
  }
  wake();
}

void install(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigfillset(&action.sa_mask);
  action.sa_flags = flags;  // no SA_RESTART: a wait for input must wake up
  sigaction(signal, &action, nullptr);
}

void installWithSender(int signal, void (*handler)(int, siginfo_t*, void*)) {
  struct sigaction action {};
  action.sa_sigaction = handler;
  sigfillset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigaction(signal, &action, nullptr);
}

// A stack of its own, so that a crash by stack overflow still restores.
void installAlternateStack() {
  static char stack[64 * 1024];
  stack_t alternate{};
  alternate.ss_sp = stack;
  alternate.ss_size = sizeof stack;
  sigaltstack(&alternate, nullptr);
}

[[noreturn]] void onTerminate() {
  restoreTerminalNow();
  runExitCleanup();
  std::abort();
}

// A closed standard stream is opened on /dev/null: otherwise the next file
// opened (the wake pipe, the initialization file) would take its number, and
// keystrokes would be read from it or the transcript written into it.
void keepStandardStreamsOpen() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
      if (opened >= 0 && opened != fd) {
        dup2(opened, fd);
        close(opened);
      }
    }
  }
}

void makeWakePipe() {
  if (pipe(wakePipe) != 0) {
    wakePipe[0] = wakePipe[1] = -1;
    return;
  }
  for (const int fd : wakePipe) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
}

void installEndingSignals() {
  for (const int signal : kFaultSignals) installWithSender(signal, onFaultSignal);
  for (const int signal : kEndingSignals) install(signal, onEndingSignal, SA_ONSTACK);
  // The C library keeps the lowest real-time signals for itself; SIGRTMIN is
  // the first one left to programs.
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) install(signal, onEndingSignal, SA_ONSTACK);
}

}  // namespace

void installExitHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  keepStandardStreamsOpen();
  makeWakePipe();
  installAlternateStack();
  endsByRequest = 1;
  installEndingSignals();
  install(SIGINT, onFlagSignal, 0);
  std::set_terminate(onTerminate);
}

void installBatchExitHandlers() {
  keepStandardStreamsOpen();
  installAlternateStack();
  endsByRequest = 0;
  installEndingSignals();
  install(SIGINT, onEndingSignal, 0);
  std::set_terminate(onTerminate);
}

void installTerminalSignals() {
  for (const int signal : {SIGWINCH, SIGTSTP, SIGCONT}) install(signal, onFlagSignal, 0);
}

int signalWakeFd() { return wakePipe[0]; }

SignalEvents takeSignalEvents() {
  if (wakePipe[0] >= 0 && wakePending.exchange(0) != 0) {
    char buffer[64];
    while (read(wakePipe[0], buffer, sizeof buffer) > 0) {
    }
  }
  SignalEvents events;
  events.interrupt = interruptNoted.exchange(0) != 0;
  events.resize = resizeNoted.exchange(0) != 0;
  events.suspend = suspendNoted.exchange(0) != 0;
  events.resumed = resumeNoted.exchange(0) != 0;
  // The termination stays noted, so that a second signal ends at once.
  events.termination = terminationNoted.load();
  return events;
}

void raiseSignalRequests(const SignalEvents& events) {
  if (events.termination != 0) throw TerminationRequest{events.termination};
  if (events.interrupt) throw BreakRequest{};
}

void registerTerminalRestore(int fd, const termios& saved, std::string_view resetText) {
  restoreRegistered = 0;
  restoreFd = fd;
  restoreModes = saved;
  restoreTextLength = std::min(resetText.size(), sizeof restoreText);
  std::memcpy(restoreText, resetText.data(), restoreTextLength);
  restoreRegistered = 1;
}

void unregisterTerminalRestore() { restoreRegistered = 0; }

void restoreTerminalNow() noexcept {
  if (!restoreRegistered) return;
  restoreRegistered = 0;
  const int savedErrno = errno;
  tcsetattr(restoreFd, TCSAFLUSH, &restoreModes);
  std::size_t done = 0;
  while (done < restoreTextLength) {
    const auto written = write(STDOUT_FILENO, restoreText + done, restoreTextLength - done);
    if (written <= 0 && errno != EINTR) break;
    if (written > 0) done += static_cast<std::size_t>(written);
  }
  errno = savedErrno;
}

void stopProcess() {
  struct sigaction previous {};
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(SIGTSTP, &byDefault, &previous);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(SIGTSTP);  // returns once the process is continued
  sigaction(SIGTSTP, &previous, nullptr);
}

void setExitCleanup(ExitCleanup cleanup) { exitCleanup.store(cleanup); }

void runExitCleanup() noexcept {
  if (const ExitCleanup cleanup = exitCleanup.load()) cleanup();
}

}  // namespace quorvant

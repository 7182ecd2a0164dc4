// Every way the program can end gives the terminal back as it found it and
// leaves no temporary file behind. Signals that ask for an end, a break or a
// redraw only set flags here; the key wait (and the wait for a device's data)
// turns them into requests, so the program unwinds and prints its last
// screen. The signals the system raises for a fault of the program (a crash,
// a closed pipe, a file-size or CPU limit) and std::terminate restore the
// terminal at once and end as the signal would have.
#pragma once

#include <termios.h>

#include <string_view>

namespace quorvant {

// Installs, once, the handlers of the signals that end the program, the
// break signal (SIGINT) and the std::terminate handler. A standard stream
// that is closed is opened on /dev/null first.
void installExitHandlers();
// For the modes without the dialogue, which have no key wait to turn a
// signal into a request: every signal that ends the program (Ctrl+C
// included) ends it at once, after the cleanup, as the signal would have.
// A standard stream that is closed is opened on /dev/null first.
void installBatchExitHandlers();
// Installs the handlers of the job-control and window-size signals, for a
// display that changed the terminal's modes.
void installTerminalSignals();

// Readable whenever a signal has been noted: a wait for input polls it too,
// so that no signal waits for the next keystroke.
int signalWakeFd();

struct SignalEvents {
  bool interrupt = false;  // SIGINT
  int termination = 0;     // the signal that asked for the end
  bool resize = false;     // SIGWINCH
  bool suspend = false;    // SIGTSTP
  bool resumed = false;    // SIGCONT
};
// The signals noted since the last call.
SignalEvents takeSignalEvents();
// Throws TerminationRequest or BreakRequest for the events that ask for them.
void raiseSignalRequests(const SignalEvents& events);

// What an abnormal end writes back: the terminal modes of `fd` and a text
// that resets the screen (shows the cursor, plain attributes, and so on).
void registerTerminalRestore(int fd, const termios& saved, std::string_view resetText);
void unregisterTerminalRestore();
// Restores what is registered. Async-signal-safe.
void restoreTerminalNow() noexcept;

// Stops the process as SIGTSTP does by default; returns once it continues.
void stopProcess();

// What the program does on every end besides restoring the terminal (removing
// a temporary file, say). It must be async-signal-safe: crash signals run it.
using ExitCleanup = void (*)();
void setExitCleanup(ExitCleanup cleanup);
// Runs the cleanup, if one is set. Async-signal-safe.
void runExitCleanup() noexcept;

}  // namespace quorvant

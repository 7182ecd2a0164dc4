/*
 * Runs the display over redirected streams. Keys come through a KeyInput on the input descriptor,
 * and the screen's text is gathered in a Transcript and written out whenever the program waits.
 * When the input is a terminal, its modes are saved, a restore is registered and it is switched to
 * non-canonical, no-echo mode; the destructor undoes this. Signals are checked on every key
 * collection.
 */
#include "terminal/stream_display.h"

#include <unistd.h>

#include <cerrno>

#include "core/error.h"
#include "terminal/exit_handlers.h"

namespace quorvant {

StreamDisplay::StreamDisplay(int inputFd, Writer write)
    : inputFd_(inputFd), write_(std::move(write)), input_(inputFd, {.utf8 = true, .streamLineEnds = true}) {
  // Modes are changed only when they could be saved, so that they can always be put back.
  terminalInput_ = isatty(inputFd_) && tcgetattr(inputFd_, &savedModes_) == 0;
  if (terminalInput_) {
    registerTerminalRestore(inputFd_, savedModes_, {});
    installTerminalSignals();
    enterKeyMode();
  }
}

StreamDisplay::~StreamDisplay() {
  // The pending transcript goes out before the terminal's modes are restored.
  transcript_.breakLine();
  flushTranscript();
  if (terminalInput_) {
    leaveKeyMode();
    unregisterTerminalRestore();
  }
}

void StreamDisplay::enterKeyMode() {
  termios modes = savedModes_;
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  // With VMIN 1 and VTIME 0, a read returns as soon as a single byte arrives.
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  tcsetattr(inputFd_, TCSANOW, &modes);
}

void StreamDisplay::leaveKeyMode() { tcsetattr(inputFd_, TCSANOW, &savedModes_); }

void StreamDisplay::flushTranscript() {
  const std::string text = transcript_.take();
  if (!text.empty()) write_(text);
}

void StreamDisplay::handleSignals() {
  const SignalEvents events = takeSignalEvents();
  raiseSignalRequests(events);
  // On suspend the saved modes go back for the shell, and key mode is re-entered once stopProcess
  // returns; on resume, key mode is set again in case the modes changed meanwhile.
  if (terminalInput_ && events.suspend) {
    leaveKeyMode();
    stopProcess();
    enterKeyMode();
  } else if (terminalInput_ && events.resumed) {
    enterKeyMode();
  }
}

void StreamDisplay::collectKeys(KeyQueue& keys) {
  handleSignals();
  input_.collect(keys);
}

void StreamDisplay::waitForKeys(KeyQueue& keys) {
  for (;;) {
    collectKeys(keys);
    if (!keys.empty()) return;
    // At end of input with no keys left, waiting could never end, so it raises an error instead.
    if (input_.atEnd()) raiseError(kInputPastEndOfFile);
    // The transcript is flushed before blocking, so what was shown is visible while the program
    // waits.
    flushTranscript();
    input_.wait();
  }
}

// Redirected input cannot tell a key pressed now from one typed before: any
// key waiting ends the wait.
void StreamDisplay::awaitPress(KeyQueue& keys) { waitForKeys(keys); }

// The device is asked first: it may be the very input the keys come from.
bool StreamDisplay::waitForData(int fd, KeyQueue& keys) {
  while (!KeyInput::ready(fd)) {
    collectKeys(keys);
    flushTranscript();
    input_.wait(fd);
  }
  // The loop exits only when the descriptor is ready, so the result is always true.
  return true;
}

}  // namespace quorvant

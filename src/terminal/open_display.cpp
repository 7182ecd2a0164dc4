#include "terminal/open_display.h"

#include <unistd.h>

#include <clocale>

#include "core/write_all.h"
#include "terminal/stream_display.h"
#include "terminal/terminal_display.h"

namespace quorvant {
namespace {

int firstTranscriptError = 0;

// The dialogue goes on after a failed write: the keys may still ask for the
// initialization file. The failure is told at the end.
void writeTranscript(std::string_view text) {
  const int error = writeAll(STDOUT_FILENO, text);
  if (error != 0 && firstTranscriptError == 0) firstTranscriptError = error;
}

}  // namespace

bool onTerminal() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

std::unique_ptr<Display> openDisplay() {
  std::setlocale(LC_ALL, "");
  if (onTerminal()) {
    return TerminalDisplay::open();
  }
  return std::make_unique<StreamDisplay>(STDIN_FILENO, &writeTranscript);
}

int transcriptWriteError() { return firstTranscriptError; }

}  // namespace quorvant

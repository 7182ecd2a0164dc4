/*
 * Picks the display to use: the terminal display when standard input and standard output are both
 * terminals, otherwise a stream display that reads standard input and writes to standard output.
 */
#include "console/terminal/open_display.h"

#include <unistd.h>

#include <clocale>

#include "console/terminal/stream_display.h"
#include "console/terminal/terminal_display.h"

namespace quorvant {

std::unique_ptr<Display> openDisplay() {
  std::setlocale(LC_ALL, "");
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    return TerminalDisplay::open();
  }
  return std::make_unique<StreamDisplay>(STDIN_FILENO,
                                         [](std::string_view text) { writeAll(STDOUT_FILENO, text); });
}

}  // namespace quorvant

#include "terminal/open_display.h"

#include <unistd.h>

#include <clocale>

#include "core/write_all.h"
#include "terminal/stream_display.h"
#include "terminal/terminal_display.h"

namespace quorvant {

bool onTerminal() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

std::unique_ptr<Display> openDisplay() {
  std::setlocale(LC_ALL, "");
  if (onTerminal()) {
    return TerminalDisplay::open();
  }
  return std::make_unique<StreamDisplay>(STDIN_FILENO,
                                         [](std::string_view text) { writeAll(STDOUT_FILENO, text); });
}

}  // namespace quorvant

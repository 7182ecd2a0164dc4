// QUORVANT: finds the record layout of score-sheet data files and writes the
// initialization file of the scoring program.
#include <csignal>
#include <cstdio>
#include <cstring>

#include "console/terminal/exit_handlers.h"
#include "console/terminal/open_display.h"
#include "run/program.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("quorvant %s\n", QUORVANT_VERSION);
    return 0;
  }
  const std::string tail = quorvant::joinArguments(argc, argv);
  quorvant::installExitHandlers();
  auto display = quorvant::openDisplay();
  if (!display) {
    return 1;
  }
  try {
    const int status = quorvant::runProgram(*display, tail);
    display.reset();  // gives the terminal back
    quorvant::removeTempFileForExit();
    return status;
  } catch (const quorvant::TerminationRequest& request) {
    // Ended by a signal: clean up, then end by that signal, so that the
    // parent sees the real cause.
    display.reset();
    quorvant::removeTempFileForExit();
    std::signal(request.signal, SIG_DFL);
    std::raise(request.signal);
    return 128 + request.signal;
  }
}

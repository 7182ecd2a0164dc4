// QUORVANT: finds the record layout of score-sheet data files and writes the
// initialization file of the scoring program.
#include <csignal>
#include <cstdio>
#include <cstring>

#include "core/program_end.h"
#include "files/temp_file_registry.h"
#include "program/program.h"
#include "terminal/exit_handlers.h"
#include "terminal/open_display.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("quorvant %s\n", QUORVANT_VERSION);
    return 0;
  }
  const std::string tail = quorvant::joinArguments(argc, argv);
  quorvant::setExitCleanup(&quorvant::removeRegisteredTempFile);
  quorvant::installExitHandlers();
  auto display = quorvant::openDisplay();
  if (!display) {
    return 1;
  }
  try {
    const int status = quorvant::runProgram(*display, tail);
    display.reset();  // gives the terminal back
    quorvant::runExitCleanup();
    return status;
  } catch (const quorvant::TerminationRequest& request) {
    // Ended by a signal: clean up, then end by that signal, so that the
    // parent sees the real cause.
    display.reset();
    quorvant::runExitCleanup();
    std::signal(request.signal, SIG_DFL);
    std::raise(request.signal);
    return 128 + request.signal;
  }
}

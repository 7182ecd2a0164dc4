// QUORVANT: finds the record layout of score-sheet data files and writes the
// initialization file of the scoring program.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/program_end.h"
#include "files/temp_file_registry.h"
#include "program/program.h"
#include "terminal/exit_handlers.h"
#include "terminal/open_display.h"
#include "whole_file/batch_run.h"

namespace {

// The dialogue on the terminal or the redirected streams.
int runDialogue(const std::string& tail, const std::optional<quorvant::FieldLayout>& startingLayout) {
  quorvant::installExitHandlers();
  auto display = quorvant::openDisplay();
  if (!display) {
    return 1;
  }
  try {
    const int status = quorvant::runProgram(*display, tail, startingLayout);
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

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("quorvant %s\n", QUORVANT_VERSION);
    return 0;
  }
  quorvant::setExitCleanup(&quorvant::removeRegisteredTempFile);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // The modes without the dialogue never open a display.
  if (quorvant::isBatchRun(arguments)) {
    quorvant::installBatchExitHandlers();
    return quorvant::runBatch(arguments);
  }
  if (quorvant::isDialogueFromLayout(arguments)) {
    // The saved layout is read before any display opens, so that what is
    // wrong with it is told on standard error.
    int status = 0;
    const auto start = quorvant::readDialogueStart(arguments, status);
    if (!start) {
      return status;
    }
    std::vector<const char*> rest = {argv[0]};
    for (const std::string& argument : start->arguments) rest.push_back(argument.c_str());
    return runDialogue(quorvant::joinArguments(static_cast<int>(rest.size()), rest.data()), start->layout);
  }
  return runDialogue(quorvant::joinArguments(argc, argv), std::nullopt);
}

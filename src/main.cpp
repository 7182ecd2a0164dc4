// QUORVANT: finds the record layout of score-sheet data files and writes the
// initialization file of the scoring program.
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/program_end.h"
#include "files/temp_file_registry.h"
#include "program/command_line.h"
#include "program/help_pages.h"
#include "program/program.h"
#include "terminal/exit_handlers.h"
#include "terminal/open_display.h"
#include "whole_file/batch_run.h"

namespace {

// What needs no screen: the version, and the help for a pipe or a file.
bool answeredWithoutScreen(const quorvant::CommandLine& commandLine) {
  using quorvant::Request;
  if (commandLine.request == Request::kVersion) {
    std::printf("%s\n", quorvant::versionLine().c_str());
    return true;
  }
  if (commandLine.request == Request::kHelpOption && !quorvant::onTerminal()) {
    std::fputs(quorvant::helpPagesText().c_str(), stdout);
    return true;
  }
  return false;
}

// The dialogue on the terminal or the redirected streams; with a starting
// layout (--from), its editor starts from that.
int runDialogue(const std::vector<std::string>& arguments,
                const std::optional<quorvant::FieldLayout>& startingLayout) {
  const quorvant::CommandLine commandLine = quorvant::parseCommandLine(arguments);
  if (answeredWithoutScreen(commandLine)) {
    return quorvant::kExitNormal;
  }
  quorvant::installExitHandlers();
  auto display = quorvant::openDisplay();
  if (!display) {
    return quorvant::kExitNoTerminal;
  }
  try {
    const int status = quorvant::runProgram(*display, commandLine, startingLayout);
    display.reset();  // gives the terminal back
    quorvant::runExitCleanup();
    if (commandLine.request == quorvant::Request::kUsageError) {
      std::fprintf(stderr, "quorvant: %s\n", commandLine.message.c_str());
    }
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
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  quorvant::setExitCleanup(&quorvant::removeRegisteredTempFile);
  // The modes without the dialogue never open a display.
  if (quorvant::isBatchRun(arguments)) {
    quorvant::installBatchExitHandlers();
    return quorvant::runBatch(arguments);
  }
  if (quorvant::isDialogueFromLayout(arguments)) {
    // The saved layout is read before any display opens, so that what is
    // wrong with it is told on standard error.
    int status = quorvant::kExitNormal;
    const auto start = quorvant::readDialogueStart(arguments, status);
    if (!start) {
      return status;
    }
    return runDialogue(start->arguments, start->layout);
  }
  return runDialogue(arguments, std::nullopt);
}

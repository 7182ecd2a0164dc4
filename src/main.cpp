// QUORVANT: finds the record layout of score-sheet data files and writes the
// initialization file of the scoring program.
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/program_end.h"
#include "error_handling/fatal_report.h"
#include "files/temp_file_registry.h"
#include "program/command_line.h"
#include "program/help_pages.h"
#include "program/program.h"
#include "terminal/exit_handlers.h"
#include "terminal/open_display.h"
#include "whole_file/batch_command_line.h"
#include "whole_file/batch_run.h"

namespace {

// The modes' usage, after the help pages: printed, or on the normal screen
// once the pages have been shown on the terminal.
void writeModesUsage() {
  std::fputs("\n", stdout);
  std::fwrite(quorvant::batchUsage().data(), 1, quorvant::batchUsage().size(), stdout);
}

// What needs no screen: the version, and the help for a pipe or a file.
bool answeredWithoutScreen(const quorvant::CommandLine& commandLine) {
  using quorvant::Request;
  if (commandLine.request == Request::kVersion) {
    std::printf("%s\n", quorvant::versionLine().c_str());
    return true;
  }
  if (commandLine.request == Request::kHelpOption && !quorvant::onTerminal()) {
    std::fputs(quorvant::helpPagesText().c_str(), stdout);
    writeModesUsage();
    return true;
  }
  return false;
}

// A usage error on standard error, once the terminal is given back: what
// was refused, and where to look.
void writeUsageError(const quorvant::CommandLine& commandLine) {
  std::fprintf(stderr, "quorvant: %s\nTry 'quorvant --help'.\n", commandLine.detail.c_str());
}

// What ended the session after a fatal report: on standard error too when
// the report went to a transcript, where a script does not look.
void tellFatalError(const std::optional<quorvant::Error>& fatalError, bool onTerminal) {
  if (!fatalError || onTerminal) return;
  std::fprintf(stderr, "quorvant: unrecoverable error %d: %s\n", fatalError->number,
               quorvant::fatalReportLine(*fatalError).c_str());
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
  const bool onTerminal = quorvant::onTerminal();
  auto display = quorvant::openDisplay();
  if (!display) {
    return quorvant::kExitNoTerminal;
  }
  try {
    std::optional<quorvant::Error> fatalError;
    const int status = quorvant::runProgram(*display, arguments, startingLayout, &fatalError);
    display.reset();  // gives the terminal back
    quorvant::runExitCleanup();
    if (commandLine.request == quorvant::Request::kUsageError) writeUsageError(commandLine);
    if (commandLine.request == quorvant::Request::kHelpOption && status == quorvant::kExitNormal) {
      writeModesUsage();
    }
    tellFatalError(fatalError, onTerminal);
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

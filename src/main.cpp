// QUORVANT: finds the record layout of score-sheet data files and writes the
// initialization file of the scoring program.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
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
#include "whole_file/diagnostics.h"
#include "whole_file/mode_failure.h"
#include "whole_file/output_channel.h"

namespace {

// The text on standard output; a failed write (a full disk, a closed pipe)
// is told on standard error and gives status 2.
int printed(const std::string& text) {
  quorvant::OutputChannel out(STDOUT_FILENO, "standard output");
  try {
    out.write(text);
    out.flush();
  } catch (const quorvant::ModeFailure& failure) {
    quorvant::writeDiagnostic(failure.message);
    return quorvant::kStatusFailure;
  }
  return quorvant::kExitNormal;
}

// The modes' usage, after the help pages: printed with them, or on the
// normal screen once the pages have been shown on the terminal.
std::string modesUsage() { return "\n" + std::string(quorvant::batchUsage()); }

// What needs no screen: the version, and the help for a pipe or a file.
// Its exit status, or nothing when the dialogue must answer.
std::optional<int> answeredWithoutScreen(const quorvant::CommandLine& commandLine) {
  using quorvant::Request;
  if (commandLine.request == Request::kVersion) return printed(quorvant::versionLine() + "\n");
  if (commandLine.request == Request::kHelpOption && !quorvant::onTerminal()) {
    return printed(quorvant::helpPagesText() + modesUsage());
  }
  return std::nullopt;
}

// Memory running out before the dialogue starts, or in a mode without it,
// ends the program with a message and status 2, the unfinished output file
// removed. It is told before any exception is thrown: there may be no memory
// left to throw one with.
[[noreturn]] void outOfMemoryWithoutScreen() {
  quorvant::runExitCleanup();
  static constexpr char kMessage[] = "quorvant: out of memory\n";
  [[maybe_unused]] const auto written = ::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  std::_Exit(quorvant::kStatusFailure);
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

// A transcript that could not be written in full turns a normal end into
// status 2, told on standard error; an end that is a failure already keeps
// its own status.
int withTranscriptChecked(int status) {
  const int error = quorvant::transcriptWriteError();
  if (error == 0) return status;
  std::fprintf(stderr, "quorvant: standard output: %s\n", std::strerror(error));
  return status == quorvant::kExitNormal ? quorvant::kStatusFailure : status;
}

// The dialogue on the terminal or the redirected streams; with a starting
// layout (--from), its editor starts from that.
int runDialogue(const std::vector<std::string>& arguments,
                const std::optional<quorvant::FieldLayout>& startingLayout,
                const std::string& startMessage = {}) {
  const quorvant::CommandLine commandLine = quorvant::parseCommandLine(arguments);
  if (const auto status = answeredWithoutScreen(commandLine)) {
    return *status;
  }
  quorvant::installExitHandlers();
  const bool onTerminal = quorvant::onTerminal();
  auto display = quorvant::openDisplay();
  if (!display) {
    return quorvant::kExitNoTerminal;
  }
  try {
    std::optional<quorvant::Error> fatalError;
    int status = quorvant::runProgram(*display, commandLine, startingLayout, startMessage, &fatalError);
    display.reset();  // gives the terminal back
    quorvant::runExitCleanup();
    if (commandLine.request == quorvant::Request::kUsageError) writeUsageError(commandLine);
    if (commandLine.request == quorvant::Request::kHelpOption && status == quorvant::kExitNormal) {
      status = printed(modesUsage());
    }
    tellFatalError(fatalError, onTerminal);
    return withTranscriptChecked(status);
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
  std::set_new_handler(&outOfMemoryWithoutScreen);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  quorvant::setExitCleanup(&quorvant::removeRegisteredTempFile);
  // The modes without the dialogue never open a display.
  if (quorvant::isBatchRun(arguments)) {
    quorvant::installBatchExitHandlers();
    return quorvant::runBatch(arguments);
  }
  if (quorvant::isDialogueFromLayout(arguments)) {
    // The saved or inferred layout is found before any display opens, so
    // that what is wrong with the file is told on standard error.
    int status = quorvant::kExitNormal;
    const auto start = quorvant::readDialogueStart(arguments, status);
    if (!start) {
      return status;
    }
    std::set_new_handler(nullptr);
    return runDialogue(start->arguments, start->layout, start->message);
  }
  // The dialogue reports memory running out as its error 14.
  std::set_new_handler(nullptr);
  return runDialogue(arguments, std::nullopt);
}

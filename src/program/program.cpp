#include "program/program.h"

#include <algorithm>
#include <new>

#include "console/console.h"
#include "core/program_end.h"
#include "error_handling/fatal_report.h"
#include "program/main_sequence.h"
#include "program/program_state.h"

namespace quorvant {

namespace {

void reportBreak(Console& console) {
  console.discardTypedAhead();
  console.writeText("*Break*");
  if (console.display().isConsole()) {
    waitBeforeReturning(console);
  } else {
    console.lineEnd();
  }
}

// Errors while the report itself waits for its key end the program quietly.
template <class Step>
void finalStep(Step&& step) {
  try {
    step();
  } catch (const Error&) {
  } catch (const BreakRequest&) {
  }
}

// Error numbers are small and never 0, but the status is one byte.
int fatalStatus(const Error& error) { return std::clamp(error.number, 1, 255); }

}  // namespace

int runProgram(Display& display, const CommandLine& commandLine,
               const std::optional<FieldLayout>& startingLayout, const std::string& startMessage,
               std::optional<Error>* fatalError) {
  Console console(display);
  ProgramState state(console);
  state.startingLayout = startingLayout;
  state.startMessage = startMessage;
  int status = kExitNormal;
  try {
    try {
      runMainSequence(console, state, commandLine);
    } catch (const Error& error) {
      state.trap.fail(error);
    } catch (const std::bad_alloc&) {
      // All texts share one store: when it is exhausted, that is error 14,
      // reported like any other, not an abort. Unwinding has freed what the
      // failed step held, so the report has room.
      state.trap.fail(Error{kOutOfStringSpace, ErrorPlace::of(SourcePlace::current())});
    }
  } catch (const FatalEnd& fatal) {
    status = fatalStatus(fatal.error);
    if (fatalError != nullptr) *fatalError = fatal.error;
    finalStep([&] { fatalErrorReport(console, fatal.error); });
  } catch (const ProgramEnd& end) {
    status = end.status;
  } catch (const BreakRequest&) {
    status = kExitBreak;
    finalStep([&] { reportBreak(console); });
  }
  console.present();
  return status;
}

}  // namespace quorvant

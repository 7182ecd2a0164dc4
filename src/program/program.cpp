#include "program/program.h"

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

}  // namespace

int runProgram(Display& display, std::string_view commandTail,
               const std::optional<FieldLayout>& startingLayout) {
  Console console(display);
  ProgramState state(console);
  state.startingLayout = startingLayout;
  try {
    try {
      runMainSequence(console, state, commandTail);
    } catch (const Error& error) {
      state.trap.fail(error);
    } catch (const std::bad_alloc&) {
      // All texts share one store: when it is exhausted, that is error 14,
      // reported like any other, not an abort. Unwinding has freed what the
      // failed step held, so the report has room.
      state.trap.fail(Error{kOutOfStringSpace, ErrorPlace::of(SourcePlace::current())});
    }
  } catch (const FatalEnd& fatal) {
    finalStep([&] { fatalErrorReport(console, fatal.error); });
  } catch (const ProgramEnd&) {
  } catch (const BreakRequest&) {
    finalStep([&] { reportBreak(console); });
  }
  console.present();
  return 0;
}

std::string joinArguments(int argc, const char* const* argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  return tail;
}

}  // namespace quorvant

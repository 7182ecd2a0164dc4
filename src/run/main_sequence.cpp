/*
 * Runs one session from start to end, each step leaving its result in the shared ProgramState for
 * the next. The command tail supplies the file names, the help pages and the height question fix
 * the screen geometry, and then the sample is read, estimated, edited and offered for saving. The
 * input name is asked for only when the command tail gave none.
 */
#include "run/main_sequence.h"

#include "editor/layout_editor.h"
#include "inifile/ini_target.h"
#include "run/command_line.h"
#include "run/help_pages.h"
#include "sample/sample_reader.h"
#include "sample/starting_estimates.h"

namespace quorvant {

namespace {

constexpr int kMaxParameters = 10;

}  // namespace

void runMainSequence(Console& console, ProgramState& state, std::string_view commandTail) {
  state.trap.select(Handler::kInputFile);
  console.clearScreen();
  const CommandLineNames names = parseCommandLine(console, commandTail, kMaxParameters);
  state.inputFileName = names.inputFileName;
  state.iniFileName = names.iniFileName;
  showHelpPages(console);
  state.geometry = askScreenHeight(console);
  if (state.inputFileName.empty()) {
    state.inputFileName = console.readText("Name of Input File:  ");
  }
  state.sample = readSampleSet(console, state.trap, state.inputFileName);
  state.layout = estimateLayout(console, state.sample);
  // The header panel shows the sample, so it is drawn only once the sample is read, and before the
  // editor takes over the screen.
  drawHeaderPanel(console, state.inputFileName, state.sample);
  runLayoutEditor(console, state.layout, state.sample, state.geometry);
  offerIniFile(console, state.trap, state.iniFileName, state.sample, state.layout, state.geometry);
  console.setColour(7);
}

}  // namespace quorvant

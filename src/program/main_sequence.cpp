#include "program/main_sequence.h"

#include "console/read_reply.h"
#include "core/pc_colour.h"
#include "editor/header_panel.h"
#include "editor/layout_editor.h"
#include "editor/starting_estimates.h"
#include "inifile/ini_target.h"
#include "program/command_line.h"
#include "program/help_pages.h"
#include "program/screen_height.h"
#include "sample/sample_reader.h"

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
    state.inputFileName = readText(console, "Name of Input File:  ");
  }
  state.sample = readSampleSet(console, state.trap, state.inputFileName);
  // A saved layout brings its own ShortFirst: nothing is estimated or asked.
  state.layout = state.startingLayout ? *state.startingLayout : estimateLayout(console, state.sample);
  drawHeaderPanel(console, state.inputFileName, state.sample);
  runLayoutEditor(console, state.layout, state.sample, state.geometry);
  offerIniFile(console, state.trap, state.iniFileName, state.sample, state.layout, state.geometry);
  console.setColour(pc_colour::kText);
}

}  // namespace quorvant

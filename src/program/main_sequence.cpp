#include "program/main_sequence.h"

#include "console/read_reply.h"
#include "core/pc_colour.h"
#include "core/program_end.h"
#include "editor/layout_editor.h"
#include "editor/short_sample.h"
#include "editor/starting_estimates.h"
#include "inifile/ini_target.h"
#include "program/command_line.h"
#include "program/help_pages.h"
#include "program/screen_height.h"
#include "sample/sample_reader.h"

namespace quorvant {

namespace {

constexpr int kMaxParameters = 10;

// The starting estimates; a sample too short to give them ends the program
// with a sentence that says what the file lacks.
FieldLayout estimateLayoutOrEnd(Console& console, const ProgramState& state) {
  try {
    return estimateLayout(console, state.sample);
  } catch (const ShortSample& shortage) {
    console.writeDataLine(shortSampleSentence(shortage, state.inputFileName));
    throw ProgramEnd{};
  }
}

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
  state.layout = state.startingLayout ? *state.startingLayout : estimateLayoutOrEnd(console, state);
  runLayoutEditor(console, state.inputFileName, state.layout, state.sample, state.geometry);
  offerIniFile(console, state.trap, state.iniFileName, state.sample, state.layout, state.geometry);
  console.setColour(pc_colour::kText);
}

}  // namespace quorvant

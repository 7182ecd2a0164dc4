#include "program/main_sequence.h"

#include "console/read_reply.h"
#include "core/pc_colour.h"
#include "core/program_end.h"
#include "editor/layout_editor.h"
#include "editor/short_sample.h"
#include "editor/starting_estimates.h"
#include "files/file_names.h"
#include "inifile/ini_target.h"
#include "program/command_line.h"
#include "program/help_pages.h"
#include "program/screen_height.h"
#include "sample/sample_reader.h"

namespace quorvant {

namespace {

// Help, the version or a usage message, on the screen just cleared; the
// session goes on.
void endUnlessSession(Console& console, const CommandLine& commandLine) {
  switch (commandLine.request) {
    case Request::kSession:
      return;
    case Request::kHelpWords:
    case Request::kHelpOption:
      showHelpPages(console);
      throw ProgramEnd{};
    case Request::kVersion:
      console.writeLine(versionLine());
      throw ProgramEnd{};
    case Request::kUsageError:
      console.writeLine(commandLine.message);
      throw ProgramEnd{kExitUsage};
  }
}

// The starting estimates; a sample too short to give them ends the program
// with a sentence that says what the file lacks.
FieldLayout estimateLayoutOrEnd(Console& console, const ProgramState& state) {
  try {
    return estimateLayout(console, state.sample);
  } catch (const ShortSample& shortage) {
    console.writeDataLine(shortSampleSentence(shortage, fileNameForScreen(state.inputFileName)));
    throw ProgramEnd{kExitSampleTooShort};
  }
}

}  // namespace

void runMainSequence(Console& console, ProgramState& state, const CommandLine& commandLine) {
  state.trap.select(Handler::kInputFile);
  console.clearScreen();
  endUnlessSession(console, commandLine);
  const std::vector<std::string>& names = commandLine.names;
  if (!names.empty()) state.inputFileName = names[0];
  if (names.size() > 1) state.iniFileName = names[1];
  showHelpPages(console);
  state.geometry = askScreenHeight(console);
  if (state.inputFileName.empty()) {
    state.inputFileName = fileNameFromTyped(readText(console, "Name of Input File:  "));
  }
  state.sample = readSampleSet(console, state.trap, state.inputFileName);
  // A saved layout brings its own ShortFirst: nothing is estimated or asked.
  state.layout = state.startingLayout ? *state.startingLayout : estimateLayoutOrEnd(console, state);
  runLayoutEditor(console, state.inputFileName, state.layout, state.sample, state.geometry,
                  state.startMessage);
  offerIniFile(console, state.trap, state.iniFileName, state.sample, state.layout, state.geometry);
  console.setColour(pc_colour::kText);
}

}  // namespace quorvant

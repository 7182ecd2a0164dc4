#include "run/main_sequence.h"

#include <cctype>

#include "editor/layout_editor.h"
#include "inifile/ini_target.h"
#include "run/command_line.h"
#include "run/help_pages.h"
#include "sample/sample_reader.h"
#include "sample/starting_estimates.h"

namespace quorvant {

namespace {

constexpr int kMaxParameters = 10;
constexpr int kQuestionColour = 11;

bool isYesForHeight(const Key& key) {
  const auto first = static_cast<unsigned char>(key[0]);
  return std::toupper(first) == 'Y' || first == 13 || first == ' ';
}

}  // namespace

ScreenGeometry askScreenHeight(Console& console) {
  console.setColour(kQuestionColour);
  console.writeText("Use 43 lines per screen [Yes]? ");
  const Key answer = console.waitForKey();
  int rows = 25;
  if (isYesForHeight(answer)) {
    console.setRowCount(43);
    rows = 43;
  }
  console.writeLine();
  return ScreenGeometry::forRows(rows);
}

void drawHeaderPanel(Console& console, const std::string& inputFileName, const SampleSet& sample) {
  console.setColour(7);
  console.clearScreen();
  console.moveCursor(1, 1);
  const int centring = (35 - static_cast<int>(inputFileName.size())) / 2;

  console.writeText("     SCORBEX'S FORMAT FINDER");
  console.tabTo(35);
  console.writeText("1st =");
  console.writeInteger(sample.length(1));
  console.tabTo(50);
  console.writeText("Record Lengths");
  console.tabTo(70);
  console.writeText("2nd =");
  console.writeIntegerLine(sample.length(2));

  console.writeBlanks(centring);
  console.writeData(inputFileName);
  console.tabTo(35);
  console.writeText("3rd =");
  console.writeInteger(sample.length(3));
  console.tabTo(51);
  console.writeText("Dif(3-1) =");
  console.tabTo(70);
  console.writeText("4th =");
  console.writeIntegerLine(sample.length(4));

  console.writeText(cp437(" ├Junk1┼"));
  console.setColour(10);
  console.writeText(cp437("──NAME──"));
  console.setColour(7);
  console.writeLine(cp437("┼Junk2┼──RESPONSES1──┼Junk3┤   ├Junk4┼──RESPONSES2──┼Junk5┤     "));
  console.writeLine();
}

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
  drawHeaderPanel(console, state.inputFileName, state.sample);
  runLayoutEditor(console, state.layout, state.sample, state.geometry);
  offerIniFile(console, state.trap, state.iniFileName, state.sample, state.layout, state.geometry);
  console.setColour(7);
}

}  // namespace quorvant

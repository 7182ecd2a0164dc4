#include "editor/header_panel.h"

#include "core/pc_colour.h"

namespace quorvant {

void drawHeaderPanel(Console& console, const std::string& inputFileName, const SampleSet& sample) {
  console.setColour(pc_colour::kText);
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
  console.setColour(pc_colour::kName);
  console.writeText(cp437("──NAME──"));
  console.setColour(pc_colour::kText);
  console.writeLine(cp437("┼Junk2┼──RESPONSES1──┼Junk3┤   ├Junk4┼──RESPONSES2──┼Junk5┤     "));
  console.writeLine();
}

}  // namespace quorvant

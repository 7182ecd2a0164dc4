#include "editor/header_panel.h"

#include <string_view>

#include "core/pc_colour.h"
#include "files/file_names.h"

namespace quorvant {

namespace {

// Row 2 has 34 columns for the name before "3rd =" at column 35. A longer
// name (most absolute paths) keeps its end, where the file's own name is,
// behind a mark of the cut, so that the header's columns never move.
constexpr std::size_t kNameColumns = 34;
constexpr std::string_view kCutMark = "...";

std::string headerName(const std::string& inputFileName) {
  const std::string shown = fileNameForScreen(inputFileName);
  if (shown.size() <= kNameColumns) return shown;
  return std::string(kCutMark) + shown.substr(shown.size() - (kNameColumns - kCutMark.size()));
}

}  // namespace

void drawHeaderPanel(Console& console, const std::string& inputFileName, const SampleSet& sample) {
  console.setColour(pc_colour::kText);
  console.clearScreen();
  console.moveCursor(1, 1);
  const std::string name = headerName(inputFileName);
  const int centring = (35 - static_cast<int>(name.size())) / 2;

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
  console.writeData(name);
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

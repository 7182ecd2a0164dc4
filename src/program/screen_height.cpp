#include "program/screen_height.h"

#include <cctype>

#include "core/pc_colour.h"

namespace quorvant {

namespace {

// Y, Enter and the space bar mean yes; every other key, extended ones included, no.
bool isYesForHeight(const Key& key) {
  const auto first = static_cast<unsigned char>(key[0]);
  return std::toupper(first) == 'Y' || first == 13 || first == ' ';
}

}  // namespace

ScreenGeometry askScreenHeight(Console& console) {
  console.setColour(pc_colour::kQuestion);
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

}  // namespace quorvant

#include <cctype>

#include "run/main_sequence.h"

namespace quorvant {

namespace {

constexpr int kQuestionColour = 11;

// Y, Enter and the space bar mean yes; every other key, extended ones included, no.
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

}  // namespace quorvant

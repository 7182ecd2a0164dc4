// Helpers shared by the unit tests: screens as text rows, keys as texts.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "console/display.h"
#include "console/screen.h"

namespace quorvant::test {

// Rows first..last of the screen as UTF-8 text, trailing blanks removed.
std::vector<std::string> rows(const Screen& screen, int first, int last);
// The whole screen as one text, a row per line, trailing blanks and empty
// trailing rows removed: what a failed comparison shows in full.
std::string screenText(const Screen& screen);
// The colour of each cell of a row, as hexadecimal digits (one per column).
std::string rowColours(const Screen& screen, int row);
// Where the console's cursor stands.
struct Cursor {
  int row;
  int column;
  friend bool operator==(const Cursor&, const Cursor&) = default;
};
inline Cursor cursorOf(const Console& console) {
  return {console.screen().cursorRow(), console.screen().cursorColumn()};
}
// An extended key: code 0, then the scan code.
Key extendedKey(int scanCode);
// A file's bytes.
std::string readFileBytes(const std::string& path);
// A fresh, empty folder of this test process; removed when the process ends.
std::string makeTempDir(const std::string& name);
void writeFileBytes(const std::string& path, const std::string& bytes);

}  // namespace quorvant::test

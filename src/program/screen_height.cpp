#include "program/screen_height.h"

#include "console/reply_parsing.h"
#include "core/ascii.h"
#include "core/pc_colour.h"

namespace quorvant {

namespace {

// Y, Enter and the space bar mean yes; every other key, extended ones included, no.
bool isYesForHeight(const Key& key) {
  return startsWithYes(key) || key[0] == ascii::kCarriageReturn || key[0] == ' ';
}

// A window that would show the 43 rows only a part at a time hides the
// header, the legend and the values line for the whole edit; there a yes
// gives 25 rows. A display that cannot show 43 rows at all still raises 5.
bool windowHides43Rows(const Display& display) {
  return display.canShowRows(kTallRows) && !display.showsRowsWhole(kTallRows);
}

}  // namespace

ScreenGeometry askScreenHeight(Console& console) {
  console.setColour(pc_colour::kQuestion);
  console.writeText("Use 43 lines per screen [Yes]? ");
  const Key answer = console.waitForKey();
  const bool tall = isYesForHeight(answer);
  const bool hidden = tall && windowHides43Rows(console.display());
  if (tall && !hidden) console.setRowCount(kTallRows);
  console.writeLine();
  if (hidden) console.writeLine("The window has fewer than 43 rows: 25 lines per screen.");
  return ScreenGeometry::forRows(tall && !hidden ? kTallRows : kUsualRows);
}

}  // namespace quorvant

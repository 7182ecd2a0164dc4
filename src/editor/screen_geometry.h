// Where the editor screen's parts lie; chosen once from the screen-height answer.
#pragma once

#include "screen/screen.h"

namespace quorvant {

struct ScreenGeometry {
  int rows = kUsualRows;       // the screen's height
  int promptRow = 24;          // the editor's prompt line, bottom row of the window
  int previewClearRows = 19;   // blank lines that wipe the preview from row 5
  int previewLineBudget = 18;  // most preview lines drawn from row 6

  static constexpr ScreenGeometry forRows(int rows) {
    return rows == kTallRows ? ScreenGeometry{kTallRows, 42, 37, 35} : ScreenGeometry{kUsualRows, 24, 19, 18};
  }
};

}  // namespace quorvant

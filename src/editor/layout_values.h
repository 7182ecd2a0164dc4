// The values line under the legend, and the display offset after "Dif(3-1) =".
#pragma once

#include "console/console.h"
#include "editor/field_layout.h"

namespace quorvant {

// Row 2 from column 61 (the display offset) and the values line of row 4.
void drawLayoutValues(Console& console, const FieldLayout& layout, const LayoutDerived& derived);

}  // namespace quorvant

// The values line under the legend, and the display offset after "Dif(3-1) =".
#include "editor/layout_values.h"

#include "core/pc_colour.h"

namespace quorvant {

namespace {

struct ValueColumn {
  int column;
  Int16 FieldLayout::*value;
  int colour;
};

// Under the legend: starts bright, lengths in the text colour.
constexpr ValueColumn kValueColumns[] = {
    {11, &FieldLayout::nameLength, pc_colour::kText},
    {22, &FieldLayout::responseStart, pc_colour::kBright},
    {29, &FieldLayout::responseLength, pc_colour::kText},
    {53, &FieldLayout::response2Start, pc_colour::kBright},
    {60, &FieldLayout::response2Length, pc_colour::kText},
};

}  // namespace

void drawLayoutValues(Console& console, const FieldLayout& layout, const LayoutDerived& derived) {
  console.moveCursor(2, 61);
  console.writeIntegerLine(derived.displayOffset);

  // Row 4 is not cleared: TabTo blanks the gaps, and whatever an earlier pass
  // left right of the last value stays.
  console.moveCursor(4, 1);
  console.setColour(pc_colour::kBright);
  console.writeStartField(layout.nameStart);
  for (const ValueColumn& entry : kValueColumns) {
    console.setColour(entry.colour);
    console.tabTo(entry.column);
    console.writeInteger(layout.*entry.value);
  }
}

}  // namespace quorvant

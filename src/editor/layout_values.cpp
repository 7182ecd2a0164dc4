// The values line under the legend, and the display offset after "Dif(3-1) =".
#include "editor/sheet_preview.h"

namespace quorvant {

namespace {

struct ValueColumn {
  int column;
  Int16 FieldLayout::*value;
  int colour;
};

// Under the legend: starts in colour 15, lengths in colour 7.
constexpr ValueColumn kValueColumns[] = {
    {11, &FieldLayout::nameLength, 7},      {22, &FieldLayout::responseStart, 15},
    {29, &FieldLayout::responseLength, 7},  {53, &FieldLayout::response2Start, 15},
    {60, &FieldLayout::response2Length, 7},
};

}  // namespace

void drawLayoutValues(Console& console, const FieldLayout& layout, const LayoutDerived& derived) {
  console.moveCursor(2, 61);
  console.writeIntegerLine(derived.displayOffset);

  // Row 4 is not cleared: TabTo blanks the gaps, and whatever an earlier pass
  // left right of the last value stays.
  console.moveCursor(4, 1);
  console.setColour(15);
  console.writeStartField(layout.nameStart);
  for (const ValueColumn& entry : kValueColumns) {
    console.setColour(entry.colour);
    console.tabTo(entry.column);
    console.writeInteger(layout.*entry.value);
  }
}

}  // namespace quorvant

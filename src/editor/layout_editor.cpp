/*
 * Each pass normalises the layout against the sample, redraws the values and preview from that
 * result, then reads the quit question and entries, which change the layout for the next pass.
 */
#include "editor/layout_editor.h"

#include "editor/header_panel.h"
#include "editor/layout_values.h"
#include "editor/message_row.h"
#include "editor/normalise.h"
#include "editor/parameter_entry.h"
#include "editor/sheet_preview.h"

namespace quorvant {

void runLayoutEditor(Console& console, const std::string& inputFileName, FieldLayout& layout,
                     const SampleSet& sample, const ScreenGeometry& geometry, std::string_view startMessage) {
  drawHeaderPanel(console, inputFileName, sample);
  if (!startMessage.empty()) showEditorMessage(console, startMessage);
  long scrollsWhenDrawn = console.screen().scrollCount();
  for (;;) {
    LayoutDerived derived = normaliseLayout(layout, sample);
    // A changed count means the screen scrolled since the panel was drawn; storing the new count
    // stops a redraw on every later pass.
    if (console.screen().scrollCount() != scrollsWhenDrawn) {
      drawHeaderPanel(console, inputFileName, sample);
      scrollsWhenDrawn = console.screen().scrollCount();
    }
    drawLayoutValues(console, layout, derived);
    drawSheetPreview(console, layout, derived, sample, geometry);
    if (readLayoutEntries(console, layout, geometry) == EditorAnswer::kQuit) {
      return;
    }
  }
}

}  // namespace quorvant

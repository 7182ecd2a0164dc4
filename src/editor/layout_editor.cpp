#include "editor/layout_editor.h"

#include "editor/layout_values.h"
#include "editor/normalise.h"
#include "editor/parameter_entry.h"
#include "editor/sheet_preview.h"

namespace quorvant {

void runLayoutEditor(Console& console, FieldLayout& layout, const SampleSet& sample,
                     const ScreenGeometry& geometry) {
  for (;;) {
    LayoutDerived derived = normaliseLayout(layout, sample);
    drawLayoutValues(console, layout, derived);
    drawSheetPreview(console, layout, derived, sample, geometry);
    if (readLayoutEntries(console, layout, geometry) == EditorAnswer::kQuit) {
      return;
    }
  }
}

}  // namespace quorvant

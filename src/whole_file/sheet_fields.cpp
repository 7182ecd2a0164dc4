/*
 * Gives the NAME and response fields of a saved layout their column spans, cuts a field that runs
 * past a record's edges the way the preview cuts it, and names a field with its columns for
 * problem texts.
 */
#include "whole_file/sheet_fields.h"

#include "editor/record_cut.h"

namespace quorvant {

std::string_view FieldSpan::cutAcrossEdges(std::string_view record) const {
  // Starts and lengths are 16-bit layout values, ShortFirst taken off: well
  // within an int.
  return cutRecord(record, static_cast<int>(start), static_cast<int>(length));
}

std::string FieldSpan::withColumns() const {
  return std::string(label) + " (columns " + std::to_string(start) + " to " + std::to_string(end()) + ")";
}

// Any label other than NAME or RESPONSES1, an unknown one included, yields RESPONSES2.
FieldSpan SheetFields::labelled(std::string_view label) const {
  if (label == name_.label) return name_;
  return label == responses1_.label ? responses1_ : responses2_;
}

SheetFields::SheetFields(const SavedLayout& saved)
    : readsSecondRecord_(layoutReadsSecondRecord(saved.layout)),
      shortFirst_(saved.layout.shortFirst.value()),
      length1_(saved.length1.value()),
      length2_(saved.length2.value()),
      name_{"NAME", saved.layout.nameStart.value(), saved.layout.nameLength.value()},
      responses1_{"RESPONSES1", saved.layout.responseStart.value(), saved.layout.responseLength.value()},
      responses2_{"RESPONSES2", saved.layout.response2Start.value(), saved.layout.response2Length.value()} {}

}  // namespace quorvant

#include "whole_file/sheet_fields.h"

#include "editor/record_cut.h"

namespace quorvant {

std::string_view FieldSpan::cut(std::string_view record) const {
  // The preview's cut works on 16-bit columns; a start shifted below -32768
  // holds nothing of any record either way.
  if (length <= 0 || start < -32768 || start > 32767) return {};
  return cutRecord(record, Int16(start), Int16(length));
}

SheetFields::SheetFields(const SavedLayout& saved)
    : twoRecords_(!saved.oneRecordPerSheet()),
      shortFirst_(saved.layout.shortFirst.value()),
      length1_(saved.length1.value()),
      length2_(saved.length2.value()),
      name_{"NAME", saved.layout.nameStart.value(), saved.layout.nameLength.value()},
      responses1_{"RESPONSES1", saved.layout.responseStart.value(), saved.layout.responseLength.value()},
      responses2_{"RESPONSES2", saved.layout.response2Start.value(), saved.layout.response2Length.value()} {}

}  // namespace quorvant

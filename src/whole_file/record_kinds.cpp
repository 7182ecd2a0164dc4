/*
 * Tells whether a record looks like a sheet's first or second record. It compares the record's
 * length with both record lengths and checks its name and second response field against the
 * response set.
 */
#include "whole_file/record_kinds.h"

#include <cstdlib>

namespace quorvant {

namespace {

constexpr long kDistinctLengths = 4;

}  // namespace

// Length is a signal only when the two lengths differ by at least four. With lengths 80 and 78,
// both tests answer false.
RecordKinds::RecordKinds(const SheetFields& fields, const ResponseSet& responses)
    : fields_(fields),
      responses_(responses),
      lengthsDiffer_(fields.readsSecondRecord() &&
                     std::labs(fields.firstRecordLength(false) - fields.secondRecordLength()) >=
                         kDistinctLengths) {}

long RecordKinds::distance(std::string_view record, long length) const {
  return std::labs(static_cast<long>(record.size()) - length);
}

bool RecordKinds::nameHoldsOtherThanResponses(std::string_view record) const {
  return !responses_.holdsAll(fields_.name(false).cut(record));
}

bool RecordKinds::showsFirst(std::string_view record) const {
  if (!lengthsDiffer_) return false;
  return distance(record, fields_.firstRecordLength(false)) <
             distance(record, fields_.secondRecordLength()) &&
         nameHoldsOtherThanResponses(record);
}

// A second record also needs its second response field present, fitting and all responses, and a
// name field holding only response characters.
bool RecordKinds::showsSecond(std::string_view record) const {
  if (!lengthsDiffer_) return false;
  const FieldSpan responses = fields_.responses2();
  return distance(record, fields_.secondRecordLength()) <
             distance(record, fields_.firstRecordLength(false)) &&
         responses.length > 0 && responses.fits(record.size()) &&
         responses_.holdsAll(responses.cut(record)) && !nameHoldsOtherThanResponses(record);
}

}  // namespace quorvant

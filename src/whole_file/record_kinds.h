// Which record of a sheet a record shows itself to be, on sheets of two
// records: by its length and by what its NAME columns hold.
#pragma once

#include <string_view>

#include "whole_file/response_set.h"
#include "whole_file/sheet_fields.h"

namespace quorvant {

class RecordKinds {
 public:
  RecordKinds(const SheetFields& fields, const ResponseSet& responses);

  // A sheet's first record where its second was expected: nearer the first
  // record's length than the second's, and NAME's columns hold a character
  // no response is (a letter of a name).
  bool showsFirst(std::string_view record) const;
  // A second record where the next sheet's first was expected: nearer the
  // second record's length, RESPONSES2 whole and within the response set,
  // and nothing but responses in NAME's columns.
  bool showsSecond(std::string_view record) const;

 private:
  long distance(std::string_view record, long length) const;
  bool nameHoldsOtherThanResponses(std::string_view record) const;

  const SheetFields& fields_;
  const ResponseSet& responses_;
  // Lengths that differ by less than this tell nothing apart (the estimates
  // take sheets of two records from the same difference).
  bool lengthsDiffer_;
};

}  // namespace quorvant

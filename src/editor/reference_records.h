// The shape of the sample's sheets, and which sample record the estimates and
// the rules read in place of one the sample does not hold.
#pragma once

#include "sample/sample_set.h"

namespace quorvant {

// Whether the sample's lengths point to sheets of two records: records 1 and
// 2 differ in length by 4 or more. It decides the starting shape and which
// record stands in for one the sample lacks; once the layout is set, whether
// a sheet has a second record is the layout's to say (layoutReadsSecondRecord).
bool lengthsSuggestTwoRecordSheets(const SampleSet& sample);

// `record` itself when the sample holds it, else the nearest earlier record
// of the same role: on sheets of one record the record before it, on sheets
// of two the record two before it (record 1 for record 3, record 2 for 4).
int referenceRecord(const SampleSet& sample, int record);

}  // namespace quorvant

/*
 * Infers a layout in steps, and any step may decline with a one-line reason: enough records, sheet
 * shape, RESPONSES1 and its alphabet in the first records, RESPONSES2 in the second records with
 * that alphabet, then NAME before the responses, and the first record's shift. On sheets of two
 * records the first records are the odd ones; otherwise they are the merged counts from
 * sheetFirstRecords(false). The values found go into a FieldLayout as Int16, unchanged.
 */
#include "inference/layout_inference.h"

#include "inference/first_record_shift.h"
#include "inference/name_run.h"
#include "inference/response_run.h"
#include "inference/sheet_shape.h"

namespace quorvant {

namespace {

// A declined inference has no layout and an empty alphabet.
Inference declined(std::string reason) { return Inference{std::nullopt, std::move(reason), {}}; }

}  // namespace

Inference inferLayout(const ColumnStatistics& statistics) {
  if (statistics.records() < kMinInferenceRecords) {
    // "only 1 record" but "only 3 records".
    return declined("only " + std::to_string(statistics.records()) + " record" +
                    (statistics.records() == 1 ? "" : "s") + ": at least " +
                    std::to_string(kMinInferenceRecords) + " are needed to tell the layout");
  }
  const bool twoRecords = twoRecordsPerSheet(statistics);
  // On sheets of two records the first records are the odd ones as they
  // are: no copy of their counts.
  ColumnCounts merged;
  if (!twoRecords) merged = statistics.sheetFirstRecords(false);
  const ColumnCounts& firsts = twoRecords ? statistics.odd() : merged;
  const auto responses = findResponseRun(firsts);
  if (!responses || responses->columns.length < kMinResponseColumns) {
    return declined("no run of " + std::to_string(kMinResponseColumns) +
                    " or more columns holds answer marks (digits or letters A to J) in most records");
  }
  // On sheets of one record this stays default-constructed, and those values go into the layout.
  ColumnRun responses2;
  if (twoRecords) {
    // The second records must hold the same marks as RESPONSES1, so both fields are read in one
    // alphabet.
    const auto run = findResponseRunOf(statistics.sheetSecondRecords(), responses->alphabet);
    if (!run) {
      return declined("sheets of two records, but no column of the second records holds the answer marks " +
                      responses->alphabet + " in most of them");
    }
    responses2 = *run;
  }
  // NAME is sought only in columns before RESPONSES1 starts.
  const auto name = findNameRun(firsts, responses->columns.start);
  if (!name) return declined("no column before the responses holds names (letters) in most records");
  const int shift = firstRecordShift(statistics.firstRecord(), firsts);
  FieldLayout layout{Int16(name->start),
                     Int16(name->length),
                     Int16(responses->columns.start),
                     Int16(responses->columns.length),
                     Int16(responses2.start),
                     Int16(responses2.length),
                     Int16(shift)};
  return Inference{layout, {}, responses->alphabet};
}

}  // namespace quorvant

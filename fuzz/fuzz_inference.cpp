// A whole data file for the layout inference: byte 1 picks the piece size of
// the source; the rest is the data. Its column statistics are gathered by
// gatherColumnStatistics, the layout inferred by inferLayout and tested
// against the columns by layoutMisfits.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/error.h"
#include "editor/field_layout.h"
#include "fuzz_support.h"
#include "inference/column_statistics.h"
#include "inference/first_record_shift.h"
#include "inference/layout_fit.h"
#include "inference/layout_inference.h"
#include "sample/byte_source.h"
#include "sample/record_source.h"

using namespace quorvant;
using quorvant::fuzz::check;

namespace {

// The low two bits of byte 1 pick the piece size the memory source hands out. For example, a byte
// of 6 gives 6 & 3 = 2, so pieces are 4096 bytes, and its bit of value 4 passes true as the record
// source's second argument.
constexpr std::array<std::size_t, 4> kChunks = {1, 7, 4096, 70000};

// Any layout the inference returns must stay within these bounds, however odd the data. Misfits
// against the columns are allowed, so a layout may still fit the data poorly.
void checkLayout(const FieldLayout& layout, const ColumnStatistics& statistics) {
  const int nameStart = layout.nameStart.value();
  const int nameLength = layout.nameLength.value();
  check(nameStart >= 1 && nameLength >= 1 && nameLength <= kMaxNameLength, "NAME out of bounds");
  // NAME ends at nameStart + nameLength - 1. For example, NAME at 3 with length 5 covers columns
  // 3..7, so RESPONSES1 must start at 8 or later.
  check(layout.responseStart.value() >= nameStart + nameLength, "RESPONSES1 does not follow NAME");
  check(layout.responseLength.value() >= kMinResponseColumns, "RESPONSES1 too short");
  // The last column of RESPONSES1 is its start plus its length minus 1. For example, start 10 and
  // length 20 end at column 29.
  check(layout.responseStart.value() + layout.responseLength.value() - 1 <= kMaxCountedColumns,
        "RESPONSES1 past the counted columns");
  // A second record is used exactly when RESPONSES2 has a positive length. Without one, both its
  // start and its length must be 0.
  const bool twoRecords = layout.response2Length.value() > 0;
  check(twoRecords ? layout.response2Start.value() >= 1
                   : layout.response2Start.value() == 0 && layout.response2Length.value() == 0,
        "RESPONSES2 neither absent nor in the second record");
  check(
      layout.shortFirst.value() >= -kMaxFirstRecordShift && layout.shortFirst.value() <= kMaxFirstRecordShift,
      "ShortFirst beyond the shifts tried");
  // Each misfit must carry a field and a reason; whether any misfits exist is not checked.
  for (const FieldMisfit& misfit : layoutMisfits(statistics, layout)) {
    check(!misfit.field.empty() && !misfit.reason.empty(), "a misfit without its field or reason");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An empty input has no control byte.
  if (size < 1) return 0;
  MemorySource memory(fuzz::bytesOf(data + 1, size - 1), kChunks[data[0] & 3]);
  RecordSource source(memory, (data[0] & 4) != 0);
  ColumnStatistics statistics;
  try {
    statistics = gatherColumnStatistics(source);
  } catch (const Error& error) {
    // The reader may refuse only with error 5, and then there are no statistics to infer from.
    check(error.number == kIllegalFunctionCall, "an error other than 5 from the reader");
    return 0;
  }
  // The first record is counted in neither kind. For example, 5 records need odd plus even to
  // equal 4, and 0 records need both kinds to be 0.
  check(statistics.records() ==
            statistics.odd().records() + statistics.even().records() + (statistics.records() > 0 ? 1 : 0),
        "records lost between the kinds");
  // Exactly one of the two results is expected: a layout, or a reason to decline.
  const Inference inference = inferLayout(statistics);
  if (inference.layout) {
    check(inference.declined.empty(), "a layout with a reason to decline");
    checkLayout(*inference.layout, statistics);
  } else {
    check(!inference.declined.empty(), "declined without a reason");
    check(inference.declined.find('\n') == std::string::npos, "a reason of more than one line");
  }
  return 0;
}

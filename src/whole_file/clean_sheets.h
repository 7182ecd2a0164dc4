// The usual sheet, taken in bulk. Nearly every sheet of a file is clean: its
// records of the layout's lengths, each field holding what it may. Such
// sheets have nothing to report, and the pass takes runs of them here, in
// one tight loop over the reader's block, instead of a record at a time.
// Any other record is left to the record-by-record checks, which decide
// exactly as they would have: a sheet taken here is one they find clean,
// and its row is the row they would write.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "core/page_aligned_buffer.h"
#include "sample/record_source.h"
#include "whole_file/decimal_counter.h"
#include "whole_file/output_channel.h"
#include "whole_file/record_scan.h"
#include "whole_file/response_set.h"
#include "whole_file/sheet_fields.h"

namespace quorvant {

class CleanSheets {
 public:
  // `exporting`: rows are written for the sheets taken.
  CleanSheets(const SheetFields& fields, const ResponseSet& responses, bool responsesKept, bool exporting);

  struct Taken {
    std::size_t bytes = 0;
    long sheets = 0;
    long records = 0;
  };

  // The clean sheets at the start of `ahead` (the reader's bytes, from a
  // sheet's first record that is not the file's first), up to the first
  // record that is not plainly clean or does not lie whole in `ahead`.
  // Their rows go to `csv` when it is given; `sheet` and `line` are the
  // number and line of the first of them.
  Taken take(const RecordSource& source, std::string_view ahead, long sheet, long line, OutputChannel* csv);

  // Whether a clean sheet may start at the start of `ahead`: its first
  // record would end where the layout says. The test before a call, for
  // files where few sheets are clean.
  bool mayStartAt(const RecordSource& source, std::string_view ahead) const {
    return usable_ && source.lineEndAt(ahead, first_.length()) != 0;
  }

  // Where a field lies in the records taken here, all of the layout's lengths.
  struct Cut {
    std::size_t offset;
    std::size_t length;
  };

 private:
  void writeRow(OutputChannel& csv, const char* first, const RecordScan::Sheet& scan, const char* second);
  void appendFieldByField(std::string& out, std::string_view name, std::string_view responses1,
                          std::string_view responses2) const;
  void writeRows(OutputChannel& csv);

  FieldSpan name_;
  FieldSpan responses1_;
  FieldSpan responses2_;
  bool responsesKept_;
  bool twoRecords_;
  std::size_t nameOffset_;
  Cut responses1Cut_;
  Cut responses2Cut_;
  RecordScan first_;
  std::optional<RecordScan> second_;
  bool usable_;
  // The sheets of a run found, a batch at a time.
  std::array<RecordScan::Sheet, 256> found_;
  DecimalCounter sheet_;
  DecimalCounter line_;
  // Rows written in one go, every field as it is, gathered here and handed
  // to the output without a copy.
  static constexpr std::size_t kRowsBlock = 64 * 1024;
  std::size_t longestRow_ = 0;
  PageAlignedBuffer rows_;
  std::size_t rowsSize_ = 0;
};

}  // namespace quorvant

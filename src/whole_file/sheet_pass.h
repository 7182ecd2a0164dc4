// One pass over every record of the data file: records paired into sheets,
// each sheet checked, reported and, for an export, written as a row.
#pragma once

#include "sample/record_source.h"
#include "whole_file/check_report.h"
#include "whole_file/output_channel.h"
#include "whole_file/sheet_checks.h"

namespace quorvant {

struct PassCounts {
  long sheets = 0;
  long records = 0;
};

// Reads `source` to its end, the fields where `checks` finds them. `csv` may
// be null (a check only). A sheet that lost its second record, or an extra
// record between sheets, is told once, and the sheets after it are checked
// in step. The counts stay up to date when the reader raises an error (5 for
// a record past its bounds, the line after `counts.records`).
void runSheetPass(RecordSource& source, const SheetChecks& checks, CheckReport& report, OutputChannel* csv,
                  PassCounts& counts);

}  // namespace quorvant

#include "whole_file/sheet_pass.h"

#include <vector>

#include "whole_file/csv_rows.h"

namespace quorvant {

void runSheetPass(RecordSource& source, const SheetFields& fields, const SheetChecks& checks,
                  CheckReport& report, OutputChannel* csv, PassCounts& counts) {
  std::vector<Problem> problems;
  bool sheetOpen = false;  // a first record read, its second still to come
  const auto endSheet = [&] {
    report.addSheet(counts.sheets, problems);
    problems.clear();
    sheetOpen = false;
    if (csv) csv->flushWhenFull();
  };
  while (!source.atEnd()) {
    // The record is a view into the reader's block: it is used up before
    // the next read.
    const std::string_view record = source.nextLine();
    const long line = ++counts.records;
    if (!sheetOpen) {
      const bool fileFirst = line == 1;
      ++counts.sheets;
      checks.checkFirstRecord(record, line, fileFirst, problems);
      if (csv) {
        appendRowStart(csv->text(), counts.sheets, line, fields.name(fileFirst).cut(record),
                       fields.responses1(fileFirst).cut(record));
      }
      sheetOpen = fields.readsSecondRecord();
      if (sheetOpen) continue;
      if (csv) appendRowEnd(csv->text(), {});
    } else {
      checks.checkSecondRecord(record, line, problems);
      if (csv) appendRowEnd(csv->text(), fields.responses2().cut(record));
    }
    endSheet();
  }
  if (sheetOpen) {
    problems.push_back(halfSheetProblem(counts.records));
    if (csv) appendRowEnd(csv->text(), {});
    endSheet();
  }
}

}  // namespace quorvant

#include "whole_file/sheet_pass.h"

#include <vector>

#include "whole_file/clean_sheets.h"
#include "whole_file/csv_rows.h"
#include "whole_file/record_kinds.h"

namespace quorvant {

namespace {

// The state of the pass between records: the sheet being read, its
// problems, and where its row is written.
class SheetPass {
 public:
  SheetPass(const SheetChecks& checks, CheckReport& report, OutputChannel* csv, PassCounts& counts)
      : fields_(checks.fields()),
        checks_(checks),
        kinds_(checks.fields(), checks.responses()),
        responsesKept_(keptAsTheyAre(checks.responses().members())),
        cleanSheets_(checks.fields(), checks.responses(), responsesKept_, csv != nullptr),
        report_(report),
        csv_(csv),
        counts_(counts) {}

  // The record is a view into the reader's block: it is used up here.
  void take(std::string_view record) {
    const long line = ++counts_.records;
    if (sheetOpen_) {
      if (!kinds_.showsFirst(record)) {
        secondRecord(record, line);
        return;
      }
      // The sheet lost its second record: it ends here, and this record
      // starts the next, so that the sheets after it are checked in step.
      addSheetProblem(ProblemKind::kMissingSecondRecord, [&] { return missingSecondRecordProblem(line); });
      endHalfSheet();
    } else if (line > 1 && kinds_.showsSecond(record)) {
      if (report_.listsMore()) {
        report_.addSheet(counts_.sheets, {extraRecordProblem(line)});
      } else {
        report_.countSheet(counts_.sheets, kindBit(ProblemKind::kExtraRecord));
      }
      return;
    }
    firstRecord(record, line);
  }

  // Runs of clean sheets, between sheets after the file's first record,
  // are taken in bulk from the reader's block.
  void takeCleanSheets(RecordSource& source) {
    if (sheetOpen_ || counts_.records == 0) return;
    const std::string_view ahead = source.readAhead();
    if (!cleanSheets_.mayStartAt(source, ahead)) return;
    const CleanSheets::Taken taken =
        cleanSheets_.take(source, ahead, counts_.sheets + 1, counts_.records + 1, csv_);
    source.skip(taken.bytes);
    counts_.sheets += taken.sheets;
    counts_.records += taken.records;
  }

  void finish() {
    if (!sheetOpen_) return;
    addSheetProblem(ProblemKind::kHalfSheet, [&] { return halfSheetProblem(counts_.records); });
    endHalfSheet();
  }

 private:
  // Each sheet's problems are told while the report lists lines; past its
  // limit only their kinds are counted, and no text is made.
  void firstRecord(std::string_view record, long line) {
    const bool fileFirst = line == 1;
    ++counts_.sheets;
    describing_ = report_.listsMore();
    const ProblemKinds kinds = checks_.firstRecordKinds(record, fileFirst);
    if (kinds != 0) {
      if (describing_) checks_.describeFirstRecord(record, line, fileFirst, kinds, problems_);
      firstKinds_ = kinds;
    }
    if (csv_) {
      appendRowStart(csv_->text(), counts_.sheets, line, fields_.name(fileFirst).cut(record),
                     fields_.responses1(fileFirst).cut(record), kinds == 0 && responsesKept_);
    }
    sheetOpen_ = fields_.readsSecondRecord();
    if (sheetOpen_) return;
    if (csv_) appendRowEnd(csv_->text(), {});
    endSheet();
  }

  void secondRecord(std::string_view record, long line) {
    const ProblemKinds kinds = checks_.secondRecordKinds(record);
    if (kinds != 0) {
      if (describing_) checks_.describeSecondRecord(record, line, kinds, problems_);
      otherKinds_ |= kinds;
    }
    if (csv_) appendRowEnd(csv_->text(), fields_.responses2().cut(record), kinds == 0 && responsesKept_);
    endSheet();
  }

  // A problem of the open sheet as a whole (it lost its second record, or
  // the file ends within it); `problem` makes its text.
  template <typename MakeProblem>
  void addSheetProblem(ProblemKind kind, MakeProblem&& problem) {
    if (describing_) problems_.push_back(problem());
    otherKinds_ |= kindBit(kind);
  }

  void endHalfSheet() {
    if (csv_) appendRowEnd(csv_->text(), {});
    endSheet();
  }

  void endSheet() {
    if (!problems_.empty()) {
      report_.addSheet(counts_.sheets, problems_);
      problems_.clear();
    } else if ((firstKinds_ | otherKinds_) != 0) {
      report_.countSheet(counts_.sheets, firstKinds_, otherKinds_);
    }
    firstKinds_ = otherKinds_ = 0;
    sheetOpen_ = false;
    if (csv_) csv_->flushWhenFull();
  }

  const SheetFields& fields_;
  const SheetChecks& checks_;
  const RecordKinds kinds_;
  // Responses within the response set go into the CSV as they are.
  const bool responsesKept_;
  CleanSheets cleanSheets_;
  CheckReport& report_;
  OutputChannel* csv_;
  PassCounts& counts_;
  std::vector<Problem> problems_;  // told, while the report lists lines
  bool describing_ = true;
  ProblemKinds firstKinds_ = 0;  // of the sheet's first record
  ProblemKinds otherKinds_ = 0;  // of its second record, or of the whole sheet
  bool sheetOpen_ = false;       // a first record read, its second still to come
};

}  // namespace

void runSheetPass(RecordSource& source, const SheetChecks& checks, CheckReport& report, OutputChannel* csv,
                  PassCounts& counts) {
  SheetPass pass(checks, report, csv, counts);
  for (;;) {
    pass.takeCleanSheets(source);
    if (source.atEnd()) break;
    pass.take(source.nextLine());
  }
  pass.finish();
}

}  // namespace quorvant

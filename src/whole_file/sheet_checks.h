// What can be wrong with the records of a sheet, by a saved layout.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "whole_file/response_set.h"
#include "whole_file/sheet_fields.h"

namespace quorvant {

enum class ProblemKind {
  kTooShort,
  kTooLong,  // characters pushed in: the fields after them may have moved
  kBlankName,
  kNameDigits,
  kNameControls,
  kFormulaName,  // a spreadsheet would run it
  kOutsideResponseSet,
  kMissingSecondRecord,
  kExtraRecord,
  kHalfSheet,
  kLengthNotice,  // a notice, not a fault
};
inline constexpr std::size_t kProblemKinds = 11;

inline bool isNotice(ProblemKind kind) { return kind == ProblemKind::kLengthNotice; }

struct Problem {
  ProblemKind kind;
  long line;         // the record's line in the file, from 1
  std::string text;  // printable: data shown as glyphs and escapes
};

class SheetChecks {
 public:
  SheetChecks(const SheetFields& fields, const ResponseSet& responses)
      : fields_(fields), responses_(responses) {}

  const SheetFields& fields() const { return fields_; }
  const ResponseSet& responses() const { return responses_; }

  // A sheet's first record, at `line` of the file; `fileFirst` for the
  // file's very first record. Adds what is wrong with it to `problems`,
  // with the texts only when `describe` (the report lists no more lines:
  // the kinds alone are counted). Returns whether the record passed every
  // check: its fields lie whole within it and each holds what it may.
  bool checkFirstRecord(std::string_view record, long line, bool fileFirst, std::vector<Problem>& problems,
                        bool describe = true) const;
  // A sheet's second record.
  bool checkSecondRecord(std::string_view record, long line, std::vector<Problem>& problems,
                         bool describe = true) const;

 private:
  void checkName(std::string_view name, long line, bool describe, std::vector<Problem>& problems) const;
  void checkResponses(std::string_view record, const FieldSpan& field, long line, bool describe,
                      std::vector<Problem>& problems) const;

  const SheetFields& fields_;
  const ResponseSet& responses_;
};

// What a spreadsheet takes for the start of a formula in a cell it reads.
inline bool startsFormula(std::string_view text) {
  if (text.empty()) return false;
  const char first = text.front();
  return first == '=' || first == '+' || first == '-' || first == '@';
}

// The problem of a two-record file that ends after a sheet's first record,
// at `line`.
Problem halfSheetProblem(long line);

// A first record at `line` where the sheet's second was expected: the sheet
// ends there, and the record starts the next.
Problem missingSecondRecordProblem(long line);

// A second record at `line` where the next sheet's first was expected: the
// record is passed over.
Problem extraRecordProblem(long line);

}  // namespace quorvant

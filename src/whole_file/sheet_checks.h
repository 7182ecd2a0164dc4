// What can be wrong with the records of a sheet, by a saved layout.
#pragma once

#include <cstddef>
#include <initializer_list>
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

// The kinds of problem a record shows, a bit each: what every record is
// tested for. The texts that tell them are made only for the lines listed.
using ProblemKinds = unsigned;
constexpr ProblemKinds kindBit(ProblemKind kind) { return 1U << static_cast<unsigned>(kind); }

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

  // What is wrong with a sheet's first record; `fileFirst` for the file's
  // very first record. None when its fields lie whole within it, each
  // holding what it may, and it has the layout's length.
  ProblemKinds firstRecordKinds(std::string_view record, bool fileFirst) const;
  // What is wrong with a sheet's second record.
  ProblemKinds secondRecordKinds(std::string_view record) const;

  // The problems `kinds` of a first record at `line` of the file, told:
  // added to `problems` in the order the report lists them.
  void describeFirstRecord(std::string_view record, long line, bool fileFirst, ProblemKinds kinds,
                           std::vector<Problem>& problems) const;
  void describeSecondRecord(std::string_view record, long line, ProblemKinds kinds,
                            std::vector<Problem>& problems) const;

 private:
  ProblemKinds nameKinds(std::string_view name) const;
  void describeLength(std::string_view record, std::initializer_list<FieldSpan> spans, long expected,
                      long line, ProblemKinds kinds, std::vector<Problem>& problems) const;
  void describeName(std::string_view name, long line, ProblemKinds kinds,
                    std::vector<Problem>& problems) const;
  void describeResponses(std::string_view record, const FieldSpan& field, long line,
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

#include "whole_file/sheet_checks.h"

#include <algorithm>
#include <initializer_list>

#include "core/printable_text.h"
#include "whole_file/name_classes.h"

namespace quorvant {

namespace {

// Adds a problem; its text, which only a listed line needs, is made only
// when `describe` (a file of empty records past --max makes none).
template <typename Text>
void add(std::vector<Problem>& problems, bool describe, ProblemKind kind, long line, Text&& text) {
  problems.push_back({kind, line, describe ? std::string(text()) : std::string()});
}

std::string quoted(std::string_view data) {
  std::string text(1, '"');
  text += printableData(data);
  text += '"';
  return text;
}

// The usual record, checked first on every record: of the length the
// layout expects, every field within it.
template <typename... Spans>
bool hasLengthHoldingAll(std::string_view record, long expected, const Spans&... spans) {
  return static_cast<long>(record.size()) == expected && (spans.fits(record.size()) && ...);
}

// A record of another length than expected, or too short for a field it
// should hold: one problem naming every such field. A record longer than the
// layout expects had characters pushed in (a name typed in UTF-8 takes two
// bytes a letter): the fields after them may have moved, and their checks
// may pass on the wrong columns. A shorter record that still holds every
// field is a notice.
void checkLength(std::string_view record, std::initializer_list<FieldSpan> spans, long expected, long line,
                 bool describe, std::vector<Problem>& problems) {
  const bool holdsAll = std::all_of(spans.begin(), spans.end(),
                                    [&](const FieldSpan& field) { return field.fits(record.size()); });
  if (!describe) {
    // Past --max only the kind is counted: no text, none of its makings.
    const bool longer = static_cast<long>(record.size()) > expected;
    problems.push_back(
        {holdsAll ? (longer ? ProblemKind::kTooLong : ProblemKind::kLengthNotice) : ProblemKind::kTooShort,
         line,
         {}});
    return;
  }
  const auto size = [&] { return "record of " + std::to_string(record.size()) + " characters"; };
  if (holdsAll) {
    const bool longer = static_cast<long>(record.size()) > expected;
    add(problems, describe, longer ? ProblemKind::kTooLong : ProblemKind::kLengthNotice, line, [&] {
      std::string text = size() + " where the layout expects " + std::to_string(expected);
      if (longer) text += ": characters were pushed in, and the fields after them may have moved";
      return text;
    });
    return;
  }
  add(problems, describe, ProblemKind::kTooShort, line, [&] {
    std::string missing;
    for (const FieldSpan& field : spans) {
      if (field.fits(record.size())) continue;
      missing += missing.empty() ? " for " : " and ";
      missing += field.withColumns();
    }
    return size() + " too short" + missing;
  });
}

}  // namespace

bool SheetChecks::checkFirstRecord(std::string_view record, long line, bool fileFirst,
                                   std::vector<Problem>& problems, bool describe) const {
  const std::size_t before = problems.size();
  const FieldSpan name = fields_.name(fileFirst);
  const FieldSpan responses = fields_.responses1(fileFirst);
  const long expected = fields_.firstRecordLength(fileFirst);
  if (!hasLengthHoldingAll(record, expected, name, responses)) {
    checkLength(record, {name, responses}, expected, line, describe, problems);
  }
  // A field the record does not hold whole is reported once, above.
  if (name.fits(record.size())) checkName(name.cut(record), line, describe, problems);
  if (responses.fits(record.size())) checkResponses(record, responses, line, describe, problems);
  return problems.size() == before;
}

bool SheetChecks::checkSecondRecord(std::string_view record, long line, std::vector<Problem>& problems,
                                    bool describe) const {
  const std::size_t before = problems.size();
  const FieldSpan responses = fields_.responses2();
  const long expected = fields_.secondRecordLength();
  if (!hasLengthHoldingAll(record, expected, responses)) {
    checkLength(record, {responses}, expected, line, describe, problems);
  }
  if (responses.fits(record.size())) checkResponses(record, responses, line, describe, problems);
  return problems.size() == before;
}

void SheetChecks::checkName(std::string_view name, long line, bool describe,
                            std::vector<Problem>& problems) const {
  const unsigned seen = nameClasses(name);
  if ((seen & kNotBlank) == 0) {
    problems.push_back({ProblemKind::kBlankName, line, describe ? "NAME is blank" : ""});
    return;
  }
  if (seen & kDigit) {
    add(problems, describe, ProblemKind::kNameDigits, line,
        [&] { return "NAME holds digits: " + quoted(name); });
  }
  if (seen & kControl) {
    add(problems, describe, ProblemKind::kNameControls, line,
        [&] { return "NAME holds control characters: " + quoted(name); });
  }
  if (startsFormula(name)) {
    add(problems, describe, ProblemKind::kFormulaName, line, [&] {
      return "NAME begins with " + quoted(name.substr(0, 1)) +
             ", which a spreadsheet opening the export runs as a formula: " + quoted(name);
    });
  }
}

void SheetChecks::checkResponses(std::string_view record, const FieldSpan& field, long line, bool describe,
                                 std::vector<Problem>& problems) const {
  const std::string_view responses = field.cut(record);
  if (responses_.holdsAll(responses)) return;
  if (!describe) {
    problems.push_back({ProblemKind::kOutsideResponseSet, line, {}});
    return;
  }
  std::size_t outside = 0;
  std::size_t first = 0;
  for (std::size_t i = 0; i < responses.size(); ++i) {
    if (responses_.holds(static_cast<unsigned char>(responses[i]))) continue;
    if (outside++ == 0) first = i;
  }
  const std::string where = quoted(responses.substr(first, 1)) + " in column " +
                            std::to_string(field.start + static_cast<long>(first)) + " (response " +
                            std::to_string(first + 1) + ")";
  problems.push_back({ProblemKind::kOutsideResponseSet, line,
                      outside == 1
                          ? std::string(field.label) + " holds a character outside the response set: " + where
                          : std::string(field.label) + " holds " + std::to_string(outside) +
                                " characters outside the response set, the first " + where});
}

Problem halfSheetProblem(long line) {
  return {ProblemKind::kHalfSheet, line, "the file ends after the sheet's first record"};
}

Problem missingSecondRecordProblem(long line) {
  return {ProblemKind::kMissingSecondRecord, line,
          "the second record is missing; the sheets go on from line " + std::to_string(line)};
}

Problem extraRecordProblem(long line) {
  return {ProblemKind::kExtraRecord, line,
          "an extra record after the sheet; the sheets go on from line " + std::to_string(line + 1)};
}

}  // namespace quorvant

/*
 * Checks a sheet's records against the saved layout in two steps. firstRecordKinds and
 * secondRecordKinds first reduce a record to a bitmask of problem kinds, which is cheap enough for
 * every record. describeFirstRecord and describeSecondRecord then turn a record's mask into
 * Problem texts, and only for the lines the caller lists. A field the record does not hold whole
 * is reported once, as a short record, and its content is not checked. The free functions at the
 * end build the problems found at sheet boundaries, where a record is missing, extra or cut off by
 * the end of the file.
 */
#include "whole_file/sheet_checks.h"

#include <algorithm>
#include <initializer_list>

#include "core/printable_text.h"
#include "whole_file/name_classes.h"

namespace quorvant {

namespace {

// Wraps the printable form of the data in double quotes, so that blanks and escapes show where
// they start and end.
std::string quoted(std::string_view data) {
  std::string text(1, '"');
  text += printableData(data);
  text += '"';
  return text;
}

// The three kinds describeLength tells; lengthKinds sets at most one of them.
constexpr ProblemKinds kLengthKinds =
    kindBit(ProblemKind::kTooShort) | kindBit(ProblemKind::kTooLong) | kindBit(ProblemKind::kLengthNotice);

// A record of another length than expected, or too short for a field it
// should hold. A record longer than the layout expects had characters pushed
// in (a name typed in UTF-8 takes two bytes a letter): the fields after them
// may have moved, and their checks may pass on the wrong columns. A shorter
// record that still holds every field is a notice.
ProblemKinds lengthKinds(std::size_t size, long expected, bool holdsAll) {
  const auto length = static_cast<long>(size);
  // A missing field outranks any length comparison. With an expected length of 80 and every field
  // held, a record of 82 gives kTooLong, 80 gives nothing and 78 gives only kLengthNotice.
  if (!holdsAll) return kindBit(ProblemKind::kTooShort);
  if (length == expected) return 0;
  return kindBit(length > expected ? ProblemKind::kTooLong : ProblemKind::kLengthNotice);
}

}  // namespace

// With fileFirst, NAME and RESPONSES1 sit ShortFirst columns further left and the expected length
// is length1 rather than length1 plus ShortFirst.
ProblemKinds SheetChecks::firstRecordKinds(std::string_view record, bool fileFirst) const {
  const FieldSpan name = fields_.name(fileFirst);
  const FieldSpan responses = fields_.responses1(fileFirst);
  const bool holdsName = name.fits(record.size());
  const bool holdsResponses = responses.fits(record.size());
  // A field the record does not hold whole is told once, by its length.
  ProblemKinds kinds =
      lengthKinds(record.size(), fields_.firstRecordLength(fileFirst), holdsName && holdsResponses);
  // NAME is checked only when it is held whole, so a cut name adds no blank or digit kinds on top
  // of kTooShort.
  if (holdsName) kinds |= nameKinds(name.cut(record));
  if (holdsResponses && !responses_.holdsAll(responses.cut(record))) {
    kinds |= kindBit(ProblemKind::kOutsideResponseSet);
  }
  return kinds;
}

ProblemKinds SheetChecks::secondRecordKinds(std::string_view record) const {
  const FieldSpan responses = fields_.responses2();
  const bool holdsResponses = responses.fits(record.size());
  ProblemKinds kinds = lengthKinds(record.size(), fields_.secondRecordLength(), holdsResponses);
  if (holdsResponses && !responses_.holdsAll(responses.cut(record))) {
    kinds |= kindBit(ProblemKind::kOutsideResponseSet);
  }
  return kinds;
}

// nameClasses reports each class of character seen as a bit. A name that is all blanks returns at
// once with kBlankName alone, without the digit, control or formula kinds.
ProblemKinds SheetChecks::nameKinds(std::string_view name) const {
  const unsigned seen = nameClasses(name);
  if ((seen & kNotBlank) == 0) return kindBit(ProblemKind::kBlankName);
  ProblemKinds kinds = 0;
  if (seen & kDigit) kinds |= kindBit(ProblemKind::kNameDigits);
  if (seen & kControl) kinds |= kindBit(ProblemKind::kNameControls);
  // Only the name's first character decides this, matching the test the block scan makes on the
  // byte at the name's offset.
  if (startsFormula(name)) kinds |= kindBit(ProblemKind::kFormulaName);
  return kinds;
}

// Problems are added in report order: length, then name, then responses. Each describer adds only
// the kinds whose bits are set in `kinds`.
void SheetChecks::describeFirstRecord(std::string_view record, long line, bool fileFirst, ProblemKinds kinds,
                                      std::vector<Problem>& problems) const {
  const FieldSpan name = fields_.name(fileFirst);
  const FieldSpan responses = fields_.responses1(fileFirst);
  describeLength(record, {name, responses}, fields_.firstRecordLength(fileFirst), line, kinds, problems);
  describeName(name.cut(record), line, kinds, problems);
  if (kinds & kindBit(ProblemKind::kOutsideResponseSet)) describeResponses(record, responses, line, problems);
}

void SheetChecks::describeSecondRecord(std::string_view record, long line, ProblemKinds kinds,
                                       std::vector<Problem>& problems) const {
  const FieldSpan responses = fields_.responses2();
  describeLength(record, {responses}, fields_.secondRecordLength(), line, kinds, problems);
  if (kinds & kindBit(ProblemKind::kOutsideResponseSet)) describeResponses(record, responses, line, problems);
}

// For kTooShort it names each field the record does not fit and returns, e.g. "record of 20
// characters too short for NAME (columns 11 to 31)". Otherwise the text compares the size with the
// expected length.
void SheetChecks::describeLength(std::string_view record, std::initializer_list<FieldSpan> spans,
                                 long expected, long line, ProblemKinds kinds,
                                 std::vector<Problem>& problems) const {
  if ((kinds & kLengthKinds) == 0) return;
  const std::string size = "record of " + std::to_string(record.size()) + " characters";
  if (kinds & kindBit(ProblemKind::kTooShort)) {
    std::string missing;
    for (const FieldSpan& field : spans) {
      if (field.fits(record.size())) continue;
      missing += missing.empty() ? " for " : " and ";
      missing += field.withColumns();
    }
    problems.push_back({ProblemKind::kTooShort, line, size + " too short" + missing});
    return;
  }
  const bool longer = (kinds & kindBit(ProblemKind::kTooLong)) != 0;
  std::string text = size + " where the layout expects " + std::to_string(expected);
  if (longer) text += ": characters were pushed in, and the fields after them may have moved";
  problems.push_back({longer ? ProblemKind::kTooLong : ProblemKind::kLengthNotice, line, std::move(text)});
}

void SheetChecks::describeName(std::string_view name, long line, ProblemKinds kinds,
                               std::vector<Problem>& problems) const {
  if (kinds & kindBit(ProblemKind::kBlankName))
    problems.push_back({ProblemKind::kBlankName, line, "NAME is blank"});
  if (kinds & kindBit(ProblemKind::kNameDigits)) {
    problems.push_back({ProblemKind::kNameDigits, line, "NAME holds digits: " + quoted(name)});
  }
  if (kinds & kindBit(ProblemKind::kNameControls)) {
    problems.push_back({ProblemKind::kNameControls, line, "NAME holds control characters: " + quoted(name)});
  }
  if (kinds & kindBit(ProblemKind::kFormulaName)) {
    problems.push_back({ProblemKind::kFormulaName, line,
                        "NAME begins with " + quoted(name.substr(0, 1)) +
                            ", which a spreadsheet opening the export runs as a formula: " + quoted(name)});
  }
}

// Counts the response bytes outside the set and keeps the index of the first one. With the field
// starting at column 40 and the first bad byte at index 2, the text says column 42, response 3.
void SheetChecks::describeResponses(std::string_view record, const FieldSpan& field, long line,
                                    std::vector<Problem>& problems) const {
  const std::string_view responses = field.cut(record);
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

// The first record found here starts the next sheet, so the sheets go on from this same line.
Problem missingSecondRecordProblem(long line) {
  return {ProblemKind::kMissingSecondRecord, line,
          "the second record is missing; the sheets go on from line " + std::to_string(line)};
}

// The stray record is skipped, so the sheets go on from the following line.
Problem extraRecordProblem(long line) {
  return {ProblemKind::kExtraRecord, line,
          "an extra record after the sheet; the sheets go on from line " + std::to_string(line + 1)};
}

}  // namespace quorvant

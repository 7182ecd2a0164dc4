#include "whole_file/sheet_checks.h"

#include <algorithm>
#include <initializer_list>

#include "core/ascii.h"
#include "core/printable_text.h"

namespace quorvant {

namespace {

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

std::string quoted(std::string_view data) {
  std::string text(1, '"');
  text += printableData(data);
  text += '"';
  return text;
}

std::string columns(const FieldSpan& field) {
  return std::string(field.label) + " (columns " + std::to_string(field.start) + " to " +
         std::to_string(field.end()) + ")";
}

// A record too short for a field it should hold: one problem naming every
// such field. A record that holds them all may still differ in length from
// what the layout expects: a notice.
void checkLength(std::string_view record, std::initializer_list<FieldSpan> spans, long expected, long line,
                 std::vector<Problem>& problems) {
  const bool holdsAll = std::all_of(spans.begin(), spans.end(),
                                    [&](const FieldSpan& field) { return field.fits(record.size()); });
  if (holdsAll && static_cast<long>(record.size()) == expected) return;
  const std::string size = "record of " + std::to_string(record.size()) + " characters";
  if (holdsAll) {
    problems.push_back(
        {ProblemKind::kLengthNotice, line, size + " where the layout expects " + std::to_string(expected)});
    return;
  }
  std::string missing;
  for (const FieldSpan& field : spans) {
    if (field.fits(record.size())) continue;
    missing += missing.empty() ? " for " : " and ";
    missing += columns(field);
  }
  problems.push_back({ProblemKind::kTooShort, line, size + " too short" + missing});
}

}  // namespace

void SheetChecks::checkFirstRecord(std::string_view record, long line, bool fileFirst,
                                   std::vector<Problem>& problems) const {
  const FieldSpan name = fields_.name(fileFirst);
  const FieldSpan responses = fields_.responses1(fileFirst);
  checkLength(record, {name, responses}, fields_.firstRecordLength(fileFirst), line, problems);
  // A field the record does not hold whole is reported once, above.
  if (name.fits(record.size())) checkName(name.cut(record), line, problems);
  if (responses.fits(record.size())) checkResponses(record, responses, line, problems);
}

void SheetChecks::checkSecondRecord(std::string_view record, long line,
                                    std::vector<Problem>& problems) const {
  const FieldSpan responses = fields_.responses2();
  checkLength(record, {responses}, fields_.secondRecordLength(), line, problems);
  if (responses.fits(record.size())) checkResponses(record, responses, line, problems);
}

void SheetChecks::checkName(std::string_view name, long line, std::vector<Problem>& problems) const {
  if (name.find_first_not_of(' ') == std::string_view::npos) {
    problems.push_back({ProblemKind::kBlankName, line, "NAME is blank"});
    return;
  }
  if (std::any_of(name.begin(), name.end(), [](char c) { return isDigit(static_cast<unsigned char>(c)); })) {
    problems.push_back({ProblemKind::kNameDigits, line, "NAME holds digits: " + quoted(name)});
  }
  if (std::any_of(name.begin(), name.end(),
                  [](char c) { return ascii::isControl(static_cast<unsigned char>(c)); })) {
    problems.push_back({ProblemKind::kNameControls, line, "NAME holds control characters: " + quoted(name)});
  }
}

void SheetChecks::checkResponses(std::string_view record, const FieldSpan& field, long line,
                                 std::vector<Problem>& problems) const {
  const std::string_view responses = field.cut(record);
  if (responses_.holdsAll(responses)) return;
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

}  // namespace quorvant

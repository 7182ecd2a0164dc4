/*
 * Writes the report of a whole-file check. addSheet lists each sheet's problems up to the --max
 * limit, countSheet only counts once listing has stopped, and writeSummary closes with the totals.
 * The counts by kind, the sheets with problems and the lines left out are shared by all three, so
 * the summary must come last.
 */
#include "whole_file/check_report.h"

#include <algorithm>
#include <bit>
#include <initializer_list>
#include <string_view>

namespace quorvant {

namespace {

// Each kind as the summary counts it, in the order of ProblemKind.
constexpr std::array<std::string_view, kProblemKinds> kKindLabels = {
    "records too short for their fields",
    "records longer than the layout expects",
    "blank NAMEs",
    "NAMEs holding digits",
    "NAMEs holding control characters",
    "NAMEs a spreadsheet would run as formulas",
    "response fields holding characters outside the response set",
    "sheets whose second record is missing",
    "extra records between sheets",
    "half sheets at the end of the file",
    "notices: records of another length than the layout expects",
};

// The noun takes an "s" for any count but 1: counted(0, "sheet") is "0 sheets".
std::string counted(long count, std::string_view noun) {
  return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

}  // namespace

void CheckReport::addSheet(long sheet, const std::vector<Problem>& problems) {
  if (problems.empty()) return;
  // A sheet with only notices has them listed and counted by kind, but it does not become a sheet
  // with problems.
  const bool faulty =
      std::any_of(problems.begin(), problems.end(), [](const Problem& p) { return !isNotice(p.kind); });
  if (faulty) countFaultySheet(sheet);
  for (const Problem& problem : problems) {
    ++counts_[static_cast<std::size_t>(problem.kind)];
    // Every problem is counted by kind, even past the limit: with --max 2 and three problems, two
    // lines are listed and one is left out.
    if (maxLines_ >= 0 && linesListed_ >= maxLines_) {
      ++linesLeftOut_;
      continue;
    }
    ++linesListed_;
    std::string& text = out_.text();
    text += fileName_;
    text += ':';
    text += std::to_string(problem.line);
    text += ": sheet ";
    text += std::to_string(sheet);
    text += isNotice(problem.kind) ? ": notice: " : ": ";
    text += problem.text;
    text += '\n';
    out_.flushWhenFull();
  }
}

void CheckReport::countSheet(long sheet, ProblemKinds kinds, ProblemKinds moreKinds) {
  constexpr ProblemKinds kFaults = ~kindBit(ProblemKind::kLengthNotice);
  if ((kinds | moreKinds) & kFaults) countFaultySheet(sheet);
  for (const ProblemKinds each : {kinds, moreKinds}) {
    // left &= left - 1 clears the lowest set bit, and countr_zero gives its kind: 0b1010 counts
    // kinds 1 and 3, and each is a line left out.
    for (ProblemKinds left = each; left != 0; left &= left - 1) {
      ++counts_[static_cast<std::size_t>(std::countr_zero(left))];
      ++linesLeftOut_;
    }
  }
}

// A sheet may come twice: an extra record is told after its sheet.
void CheckReport::countFaultySheet(long sheet) {
  // Only the last faulty sheet is remembered, so a repeat is caught only when it directly follows
  // that sheet.
  if (sheet == lastFaultySheet_) return;
  ++sheetsWithProblems_;
  lastFaultySheet_ = sheet;
}

void CheckReport::writeSummary(long sheets, long records, bool readToEnd) {
  std::string text = fileName_ + ": ";
  const std::string withProblems = counted(sheetsWithProblems_, "sheet") + " with problems";
  if (readToEnd) {
    text += counted(sheets, "sheet") + " in " + counted(records, "record");
    if (sheetsWithProblems_ > 0) {
      text += ", " + withProblems;
    } else if (misfits_.empty()) {
      text += ", every sheet clean";
    }
  } else {
    // What was read may be clean; the file as a whole is not known to be.
    text += "stopped after " + counted(sheets, "sheet") + " in " + counted(records, "record");
    // Problems already found are still told, though the file is not called clean.
    if (sheetsWithProblems_ > 0) text += ", " + withProblems;
    text += "; the rest of the file was not read";
  }
  if (!misfits_.empty()) text += "; the layout does not fit the file's columns";
  text += '\n';
  for (const std::string& misfit : misfits_) text += "  " + misfit + "\n";
  if (!misfits_.empty()) {
    text += "  " + suggestion_ + "\n";
    // The columns are counted by the records' places in the file: a record
    // lost or added among the first ones puts the other kind in their place.
    const std::size_t lost = static_cast<std::size_t>(ProblemKind::kMissingSecondRecord);
    const std::size_t extra = static_cast<std::size_t>(ProblemKind::kExtraRecord);
    if (counts_[lost] + counts_[extra] > 0) {
      text +=
          "  a record lost or added among the first records can make a layout look so: check again once "
          "the records are mended\n";
    }
  }
  // The kinds come in ProblemKind order, and any kind never found is left out.
  for (std::size_t kind = 0; kind < kProblemKinds; ++kind) {
    if (counts_[kind] == 0) continue;
    text += "  " + std::string(kKindLabels[kind]) + ": " + std::to_string(counts_[kind]) + "\n";
  }
  if (!responseSet_.empty()) text += "  response set: " + responseSet_ + "\n";
  if (linesLeftOut_ > 0) {
    text += "  " + counted(linesLeftOut_, "line") + " not listed (--max " + std::to_string(maxLines_) + ")\n";
  }
  out_.write(text);
  out_.flush();
}

}  // namespace quorvant

// The report of a whole-file check: one line per problem, then a summary.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "whole_file/output_channel.h"
#include "whole_file/sheet_checks.h"

namespace quorvant {

class CheckReport {
 public:
  // `fileName` is shown as it is (printable already); `maxLines` below 0
  // lists every line.
  CheckReport(std::string fileName, long maxLines, OutputChannel& out)
      : fileName_(std::move(fileName)), maxLines_(maxLines), out_(out) {}

  // Lists (within the limit) and counts the problems of sheet `sheet`:
  // "two-record.txt:5: sheet 3: NAME is blank".
  void addSheet(long sheet, const std::vector<Problem>& problems);
  // Counts the problems of sheet `sheet`, once the report lists no more
  // lines: the kinds `kinds` of one record, and `moreKinds` of another
  // record or of the sheet itself.
  void countSheet(long sheet, ProblemKinds kinds, ProblemKinds moreKinds = 0);
  // Told in the summary: the response set the checks used ("12345, blank
  // and * (found in the response fields)").
  void noteResponseSet(std::string description) { responseSet_ = std::move(description); }
  // The fields of a layout that does not fit the file's columns, each with
  // its columns and why: a problem of the whole file.
  void noteMisfits(std::vector<std::string> misfits, std::string suggestion) {
    misfits_ = std::move(misfits);
    suggestion_ = std::move(suggestion);
  }
  // Whether another problem line would still be listed.
  bool listsMore() const { return maxLines_ < 0 || linesListed_ < maxLines_; }
  // A sheet with a problem that is more than a notice was found, or the
  // layout does not fit the file.
  bool foundProblems() const { return sheetsWithProblems_ > 0 || !misfits_.empty(); }
  // "two-record.txt: 8 sheets in 16 records, every sheet clean", then the
  // count of each kind found and of the lines left out. A file that could
  // not be read to its end (`readToEnd` false) is never called clean.
  void writeSummary(long sheets, long records, bool readToEnd = true);

 private:
  void countFaultySheet(long sheet);

  std::string fileName_;
  long maxLines_;
  OutputChannel& out_;
  long linesListed_ = 0;
  long linesLeftOut_ = 0;
  long sheetsWithProblems_ = 0;
  long lastFaultySheet_ = 0;
  std::array<long, kProblemKinds> counts_{};
  std::string responseSet_;
  std::vector<std::string> misfits_;
  std::string suggestion_;
};

}  // namespace quorvant

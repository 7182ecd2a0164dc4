// A check with a layout that cuts a field wrong must never call the file
// clean: tried with the starting estimates on made-up formats they misread.
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "inference/layout_fit.h"
#include "inference/made_up_layouts.h"
#include "inference/score_sheet_generator.h"
#include "whole_file/data_response_set.h"
#include "whole_file/field_edges.h"
#include "whole_file/sheet_pass.h"

namespace quorvant {
namespace {

// Whether a check of the whole file by `saved` finds nothing wrong: no field
// that misfits the columns, no sheet with a problem.
bool checkCallsClean(const test::MadeUpFile& file, const SavedLayout& saved) {
  const ColumnStatistics statistics = test::statisticsOf(file.bytes);
  if (!withoutRepeats(layoutMisfits(statistics, saved.layout), fieldEdgeMisfits(statistics, saved.layout))
           .empty()) {
    return false;
  }
  std::FILE* sink = std::tmpfile();
  OutputChannel out(fileno(sink), "report");
  CheckReport report("data.txt", 0, out);
  const SheetFields fields(saved);
  const ResponseSet responses = responseSetFromData(statistics, saved.layout);
  const SheetChecks checks(fields, responses);
  MemorySource memory(file.bytes);
  RecordSource source(memory, false);
  PassCounts counts;
  runSheetPass(source, checks, report, nullptr, counts);
  std::fclose(sink);
  return !report.foundProblems();
}

TEST(MisreadLayout, TheCheckNeverCallsAFileCleanWhoseFieldsTheLayoutCutsWrong) {
  int misread = 0;
  std::string calledClean;
  for (unsigned seed = 1; seed <= 64; ++seed) {
    test::ScoreSheetGenerator generator(seed);
    const test::MadeUpFile file = generator.make(generator.drawFormat());
    const auto estimate = test::estimateOf(file);
    if (!estimate || test::fieldsCutRight(file, *estimate) == 3) continue;
    ++misread;
    // The lengths --estimate prints: the file's records 1 and 2.
    const SavedLayout saved{static_cast<int>(file.records[0].size()),
                            static_cast<int>(file.records[1].size()), *estimate};
    if (checkCallsClean(file, saved))
      calledClean += "seed " + std::to_string(seed) + ": " + file.description + "\n";
  }
  EXPECT_GT(misread, 32);
  EXPECT_EQ(calledClean, "") << "of " << misread << " misread formats";
  std::cout << misread << " formats misread by the estimates\n";
}

// And the other way round: the true layout of every made-up file fits its
// columns. (Its sheets may still have problems: blank names, trimmed records.)
TEST(MisreadLayout, TheTrueLayoutOfEveryMadeUpFileFitsItsColumns) {
  std::string misfit;
  for (unsigned seed = 1; seed <= 64; ++seed) {
    test::ScoreSheetGenerator generator(seed);
    const test::MadeUpFile file = generator.make(generator.drawFormat());
    const ColumnStatistics statistics = test::statisticsOf(file.bytes);
    for (const FieldMisfit& m :
         withoutRepeats(layoutMisfits(statistics, file.layout), fieldEdgeMisfits(statistics, file.layout))) {
      misfit +=
          "seed " + std::to_string(seed) + ": " + m.field + " " + m.reason + "\n  " + file.description + "\n";
    }
  }
  EXPECT_EQ(misfit, "");
}

}  // namespace
}  // namespace quorvant

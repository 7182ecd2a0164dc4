// The layout found from a whole file, on made-up files of many scanners'
// shapes, against their true layouts and against the starting estimates.
#include "inference/layout_inference.h"

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "editor/normalise.h"
#include "editor/record_cut.h"
#include "editor/short_sample.h"
#include "editor/starting_estimates.h"
#include "made_up_layouts.h"
#include "sample/byte_source.h"
#include "sample/record_source.h"
#include "score_sheet_generator.h"
#include "test_support.h"

namespace quorvant {
namespace {

using test::estimateOf;
using test::fieldsCutRight;
using test::MadeUpFile;
using test::statisticsOf;

std::string layoutText(const FieldLayout& l) {
  return "name " + std::to_string(l.nameStart.value()) + "+" + std::to_string(l.nameLength.value()) +
         ", responses " + std::to_string(l.responseStart.value()) + "+" +
         std::to_string(l.responseLength.value()) + ", responses2 " +
         std::to_string(l.response2Start.value()) + "+" + std::to_string(l.response2Length.value()) +
         ", short first " + std::to_string(l.shortFirst.value());
}

// Each seed draws one format and makes one file from it. The inferred layout must cut all three
// fields right on at least 95% of the formats: with 48 formats, 46 passes (4600 ≥ 4560) and 45
// fails (4500 < 4560). It must also never cut fewer fields than the editor's starting estimates
// cut on the same file.
TEST(LayoutInference, CutsEveryFieldRightOnMadeUpFormats) {
  constexpr int kFormats = 48;
  int allRight = 0;
  std::string failures;
  for (int seed = 1; seed <= kFormats; ++seed) {
    test::ScoreSheetGenerator generator(static_cast<unsigned>(seed));
    const MadeUpFile file = generator.make(generator.drawFormat());
    const Inference inference = inferLayout(statisticsOf(file.bytes));
    const auto estimate = estimateOf(file);
    // An estimate that could not be made counts as zero fields, so the comparison at the end makes
    // no demand on such a file.
    const int estimated = estimate ? fieldsCutRight(file, *estimate) : 0;
    // A declined file counts as not all right and skips the comparison with the estimate, since
    // there is no layout to cut with.
    if (!inference.layout) {
      failures += "seed " + std::to_string(seed) + " declined: " + inference.declined + "\n  " +
                  file.description + "\n";
      continue;
    }
    const int inferred = fieldsCutRight(file, *inference.layout);
    // fieldsCutRight scores NAME, RESPONSES1 and RESPONSES2 one each, so 3 means every field was
    // cut right.
    if (inferred == 3) ++allRight;
    if (inferred < 3) {
      failures += "seed " + std::to_string(seed) + ": " + std::to_string(inferred) + " right, " +
                  layoutText(*inference.layout) + "\n  truth " + layoutText(file.layout) + "\n  " +
                  file.description + "\n";
    }
    EXPECT_GE(inferred, estimated) << "seed " << seed << ": " << file.description;
  }
  EXPECT_GE(allRight * 100, kFormats * 95) << allRight << " of " << kFormats << " all right\n" << failures;
  // The tally and any failures are printed even when the test passes, so how near the limit it is
  // stays visible.
  std::cout << allRight << " of " << kFormats << " formats with every field right\n" << failures;
}

// The file's bytes from lines of text, LF ended.
std::string fileOf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\n";
  return bytes;
}

// Each bad file must be declined with a one-line reason that holds the expected phrase. The good
// file from the same generator must still get a layout, so the declines come from the data's shape
// and not from the generator.
TEST(LayoutInference, DeclinesWithAReasonRatherThanGuess) {
  test::ScoreSheetGenerator generator(5);
  test::MadeUpFormat format = generator.drawFormat();
  format.sheets = 60;
  const MadeUpFile good = generator.make(format);

  std::mt19937 random(9);
  std::vector<std::string> noise(40);
  for (std::string& line : noise) {
    // Lines of 60 to 119 bytes drawn from 32 to 255: printable ASCII and high bytes, with no line
    // ends inside.
    line.resize(60 + random() % 60);
    for (char& c : line) c = static_cast<char>(32 + random() % 224);
  }

  std::vector<std::string> mostlyBlank;
  std::vector<std::string> noLetters;
  // mostlyBlank puts a name, then 50 answer columns with a single '3' moving one column per
  // record. noLetters starts with a seven-digit number and four blanks, then 50 marks from 1 to 5,
  // so there are answers but nothing that reads as a name.
  for (int i = 0; i < 40; ++i) {
    std::string answers(50, ' ');
    answers[static_cast<std::size_t>(i)] = '3';
    mostlyBlank.push_back("SMITH JOHN           " + answers);
    std::string digits;
    for (int q = 0; q < 50; ++q) digits += static_cast<char>('1' + random() % 5);
    noLetters.push_back(std::to_string(1000000 + i * 7) + "    " + digits);
  }
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;  // a part of the reason
  };
  const std::vector<Case> cases = {
      {"one record", good.records[0] + "\n", "only 1 record:"},
      {"nine records", fileOf({good.records.begin(), good.records.begin() + 9}), "only 9 records"},
      {"random bytes", fileOf(noise), "answer marks"},
      {"mostly blank responses", fileOf(mostlyBlank), "answer marks"},
      {"no letters", fileOf(noLetters), "names"},
  };
  for (const Case& c : cases) {
    const Inference inference = inferLayout(statisticsOf(c.bytes));
    EXPECT_FALSE(inference.layout) << c.what;
    EXPECT_NE(inference.declined.find(c.reason), std::string::npos) << c.what << ": " << inference.declined;
    EXPECT_EQ(inference.declined.find('\n'), std::string::npos);
  }
  EXPECT_TRUE(inferLayout(statisticsOf(good.bytes)).layout);
}

}  // namespace
}  // namespace quorvant

#include "whole_file/estimate_mode.h"

#include <unistd.h>

#include "core/ascii.h"
#include "core/error.h"
#include "editor/normalise.h"
#include "editor/short_sample.h"
#include "editor/starting_estimates.h"
#include "inifile/ini_lines.h"
#include "sample/sample_records.h"
#include "whole_file/data_input.h"
#include "whole_file/diagnostics.h"
#include "whole_file/mode_failure.h"
#include "whole_file/output_channel.h"

namespace quorvant {

namespace {

// The record that would end the dialogue with "End of File Character
// Detected" (a 26 from a device), from 1; 0 when none does.
int recordWithEndOfFileMark(const SampleSet& sample) {
  for (int i = 1; i <= kSampleRecords; ++i) {
    if (sample.record(i).find(ascii::kEndOfFileMark) != std::string::npos) return i;
  }
  return 0;
}

[[noreturn]] void failReading(const std::string& dataName, const Error& error) {
  switch (error.number) {
    case kInputPastEndOfFile:
      failFile(shownDataName(dataName) + ": no record in the file");
    case kIllegalFunctionCall:
      failFile(shownDataName(dataName) +
               ": a record of more than 32767 characters, or of more than 1 MiB with its NULs");
    default:
      failOn(shownDataName(dataName), error);
  }
}

}  // namespace

int runEstimateMode(const std::string& dataName) {
  SampleSet sample;
  try {
    SampleFile file = openData(dataName);
    // As the dialogue reads the sample, without the mask: it changes no
    // length and none of the characters the estimates look at.
    sample = readSampleRecords(file, file.isDevice(), [](std::string&, Int16) {});
  } catch (const Error& error) {
    failReading(dataName, error);
  }
  if (const int record = recordWithEndOfFileMark(sample)) {
    failFile(shownDataName(dataName) + ":" + std::to_string(record) +
             ": the end-of-file character 26, where the dialogue ends");
  }
  std::string lines;
  try {
    // What the editor starts from: the estimates with ShortFirst as
    // computed, bent by the rules of its first pass.
    FieldLayout layout = computeEstimates(sample);
    normaliseLayout(layout, sample);
    lines = iniLayoutLines(sample.length(1), sample.length(2), layout, "\n");
  } catch (const ShortSample& shortage) {
    failFile(shortSampleSentence(shortage, shownDataName(dataName)));
  }
  OutputChannel out(STDOUT_FILENO, "standard output");
  out.write(lines);
  out.flush();
  return kStatusClean;
}

}  // namespace quorvant

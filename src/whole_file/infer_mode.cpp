/*
 * Reads a data file's first records into column statistics and infers a layout from them. The
 * layout is either printed as INI lines or handed to the editor. inferFromFile serves both paths:
 * printing opens pipes and devices through openData, while the editor path opens by name and
 * declines a device. Read errors end as a ModeFailure.
 */
#include "whole_file/infer_mode.h"

#include <unistd.h>

#include "core/error.h"
#include "core/printable_text.h"
#include "inference/column_statistics.h"
#include "inference/layout_inference.h"
#include "inifile/ini_lines.h"
#include "sample/record_source.h"
#include "whole_file/data_input.h"
#include "whole_file/diagnostics.h"
#include "whole_file/mode_failure.h"
#include "whole_file/output_channel.h"

namespace quorvant {

namespace {

// The inference, with the two record lengths the INI lines need.
struct FileInference {
  Inference inference;
  long length1 = 0;
  long length2 = 0;
};

// The statistics of the file's first records and what they tell. Throws a
// ModeFailure when the file cannot be read.
FileInference inferFromFile(const std::string& dataName, bool devicesRefused) {
  try {
    SampleFile file = devicesRefused ? SampleFile::open(dataName) : openData(dataName);
    if (devicesRefused && file.isDevice()) {
      // A pipe or device is left unread so that the dialogue can still read it.
      return FileInference{{std::nullopt, "a pipe or a device is read once, by the dialogue", {}}, 0, 0};
    }
    RecordSource source(file, file.isDevice());
    const ColumnStatistics statistics = gatherColumnStatistics(source);
    return FileInference{inferLayout(statistics), static_cast<long>(statistics.firstRecord().size()),
                         statistics.secondRecordLength()};
  } catch (const Error& error) {
    const std::string shown = devicesRefused ? printableName(dataName) : shownDataName(dataName);
    // An over-long record gets its own sentence; any other error is told in the system's words.
    if (error.number == kIllegalFunctionCall) {
      failFile(shown + ": a record of more than 32767 characters, or of more than 1 MiB with its NULs");
    }
    failOn(shown, error);
  }
}

}  // namespace

int runInferMode(const std::string& dataName) {
  const FileInference found = inferFromFile(dataName, false);
  const Inference& inference = found.inference;
  // A declined inference is a finding rather than a failure: status 1, with the reason.
  if (!inference.layout) {
    writeDiagnostic(shownDataName(dataName) + ": no layout inferred: " + inference.declined);
    return kStatusProblems;
  }
  OutputChannel out(STDOUT_FILENO, "standard output");
  out.write(iniLayoutLines(Int16::from(found.length1), Int16::from(found.length2), *inference.layout, "\n"));
  out.flush();
  return kStatusClean;
}

std::optional<InferredStart> inferEditorStart(const std::string& dataName) {
  const FileInference found = inferFromFile(dataName, true);
  if (!found.inference.layout)
    return InferredStart{std::nullopt, "No layout inferred: " + found.inference.declined};
  return InferredStart{found.inference.layout, {}};
}

}  // namespace quorvant
